/*
 * Drives a player with a stick value and a number of frames, then checks where it went, which way
 * it faces, how fast it may go and which animation state it shows. Build takes the speed level and
 * comes before the stick or the mover is used. The expected distances rest on one rule: 10 units
 * per second plus 0.25 per level, scaled by the stick's deflection. Directions are the stick's
 * own, turned by the camera yaw of -13 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "data/DataManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"

namespace player_test {
namespace {

using engine::Vector3;

class PlayerMovementTest : public PlayerFixture {};

TEST_F(PlayerMovementTest, SpeedIsZeroUntilTheUpgraderAppliesTheSavedLevel) {
    Build(4);
    // Level 4 gives 10 + 4 * 0.25 = 11; the mover made by hand below is given no level and so
    // cannot move.
    EXPECT_FLOAT_EQ(mover->MovementSpeed(), 11.0f);

    PlayerMover fresh;
    EXPECT_FLOAT_EQ(fresh.MovementSpeed(), 0.0f);
}

TEST_F(PlayerMovementTest, FullStickUpWalksAlongTheCameraYawAtTheLevelsSpeed) {
    Build(4);
    const Vector3 start = PlayerPosition();
    stick->value = {0.0f, 1.0f};
    RunFrames(30);

    const Vector3 travelled = PlayerPosition() - start;
    const Vector3 expected =
        engine::Quaternion::AngleAxis(-13.0f, Vector3::Up()) * Vector3(0.0f, 0.0f, 1.0f);
    // Thirteen degrees to the left of straight ahead, whatever the quaternion convention.
    EXPECT_LT(expected.x, 0.0f);
    // The normalized vectors compare direction alone, so a small error in distance cannot hide or
    // cause a failure here; the distance has its own check with a wider tolerance.
    EXPECT_NEAR(travelled.Normalized().x, expected.x, 1e-3f);
    EXPECT_NEAR(travelled.Normalized().z, expected.z, 1e-3f);
    EXPECT_NEAR(travelled.y, 0.0f, 1e-3f);
    EXPECT_NEAR(travelled.Magnitude(), 11.0f * 30.0f * static_cast<float>(FRAME), 0.05f);
    EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Run);
}

TEST_F(PlayerMovementTest, HalfDeflectionWalksAtHalfSpeed) {
    Build(0);
    const Vector3 start = PlayerPosition();
    stick->value = {0.5f, 0.0f};
    RunFrames(30);
    // Level 0 walks 10 units per second, so a deflection of 0.5 leaves 5.
    EXPECT_NEAR((PlayerPosition() - start).Magnitude(), 5.0f * 30.0f * static_cast<float>(FRAME),
                0.05f);
}

TEST_F(PlayerMovementTest, BodyTurnsTowardTheDirectionOfTravel) {
    Build(0);
    stick->value = {1.0f, 0.0f};
    RunSeconds(2.0);
    const Vector3 facing = body->GetTransform().Forward();
    const Vector3 travel =
        engine::Quaternion::AngleAxis(-13.0f, Vector3::Up()) * Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Vector3::Dot(facing, travel), 1.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, NeverWalksThroughAWall) {
    engine::GameObject* wall = world.CreateGameObject("Wall");
    wall->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    // One unit deep around z = 4 puts the near face at 3.5. The 30 units of width matter because
    // the camera yaw also carries the player sideways, by about 4.5 units in 2 seconds, which must
    // not take it round the end.
    wall->AddComponent<engine::NavMeshObstacle>()->SetSize({30.0f, 2.0f, 1.0f});
    Build(0);
    stick->value = {0.0f, 1.0f};
    RunSeconds(2.0);  // 20 units of walking if nothing stood in the way
    EXPECT_LT(PlayerPosition().z, 3.5f);
    // The lower bound shows that the player reached the wall instead of standing still from the
    // start.
    EXPECT_GT(PlayerPosition().z, 2.0f);
}

TEST_F(PlayerMovementTest, NeverLeavesTheFloor) {
    Build(0);
    stick->value = {-1.0f, 0.0f};
    RunSeconds(3.0);  // 30 units of walking on a floor 15 units to each side
    EXPECT_GT(PlayerPosition().x, -15.5f);
    EXPECT_LT(PlayerPosition().x, -13.0f);
}

TEST_F(PlayerMovementTest, ReleasedStickGivesIdleOnTheNextFrame) {
    Build(0);
    stick->value = {0.0f, 1.0f};
    RunFrames(10);
    ASSERT_EQ(animation->CurrentState(), CharacterAnimState::Run);
    stick->value = {0.0f, 0.0f};
    RunFrames(1);
    EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Idle);
}

struct DeadZoneCase {
    const char* name;
    engine::Vector2 stick;
    bool moves;
};

TEST_F(PlayerMovementTest, StickComponentsAtOrBelowOneHundredthGiveNoMovementCall) {
    // The limit applies to each component and not to the length: (0.01, -0.01) is about 0.014 long
    // and still counts as rest.
    const DeadZoneCase cases[] = {
        {"both at the limit", {0.01f, -0.01f}, false},
        {"both inside", {0.005f, 0.0f}, false},
        {"x just above", {0.011f, 0.0f}, true},
        {"y just above", {0.0f, -0.011f}, true},
    };
    Build(0);
    for (const DeadZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        stick->value = {0.0f, 0.0f};
        RunFrames(1);
        // The baseline is taken after a frame at rest, so neither the heading nor the position
        // still carries the previous case's input.
        const engine::Quaternion heading = mover->TargetRotation();
        const Vector3 start = PlayerPosition();
        stick->value = c.stick;
        RunFrames(1);
        // A deflection this small barely shifts the position in one frame, so a change of heading
        // also counts as a movement call.
        const bool turned = engine::Quaternion::Angle(heading, mover->TargetRotation()) > 0.01f;
        const bool moved = (PlayerPosition() - start).SqrMagnitude() > 0.0f;
        EXPECT_EQ(turned || moved, c.moves);
        EXPECT_EQ(animation->CurrentState(),
                  c.moves ? CharacterAnimState::Run : CharacterAnimState::Idle);
        // Turn the heading back so the next case shows its own change.
        stick->value = {0.0f, 1.0f};
        RunFrames(1);
    }
}

TEST_F(PlayerMovementTest, SpeedBoostIsWorthFiveLevelsWhileItLasts) {
    Build(4);
    DataManager::OnActivePlayerSpeedBuff.Invoke();
    EXPECT_FLOAT_EQ(mover->MovementSpeed(), 12.25f);
    // The boost counts as five levels on top of the current one: level 4 runs as level 9 (12.25)
    // and level 5 as level 10 (12.5). GetSpeed(5) stays the plain 11.25.
    speedUpgrade.SetLevel(5);  // bought while boosted: the boost is included at once
    EXPECT_FLOAT_EQ(mover->MovementSpeed(), 12.5f);
    DataManager::OnDeactivePlayerSpeedBuff.Invoke();
    EXPECT_FLOAT_EQ(mover->MovementSpeed(), 11.25f);
    EXPECT_FLOAT_EQ(mover->GetSpeed(5), 11.25f);
}

TEST_F(PlayerMovementTest, MovementInputIsIgnoredAfterLeavingTheMap) {
    Build(0);
    player->GoToNextMap();
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());
    // The input is handed over directly, because the player's object is now inactive and running
    // frames would not prove that the handler itself refuses it.
    player->OnChangeMovementInput({0.0f, 1.0f});
    EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Idle);
    EXPECT_TRUE(player->IsDisabling());
}

}  // namespace
}  // namespace player_test
