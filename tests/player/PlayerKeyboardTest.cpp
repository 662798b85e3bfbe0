#include <gtest/gtest.h>

#include <memory>

#include "PlayerFixture.h"
#include "bots/CharacterAnimationKey.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/input/VirtualInput.h"

namespace player_test {
namespace {

using engine::KeyCode;
using engine::Vector3;

// The player on the desktop: keys held while the on-screen joystick, untouched, broadcasts
// (0, 0) every frame, as it does in the mart.
class PlayerKeyboardTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::Input::SetBackend(keys);
    }
    void TearDown() override { engine::Input::SetBackend(nullptr); }

    // Frames in which the animator was told of a change, over `count` frames.
    int ChangesOver(int count) {
        int changes = 0;
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            if (animator->GetTrigger(CharacterAnimationKey::OnChangeState)) {
                ++changes;
                animator->ResetTrigger(CharacterAnimationKey::OnChangeState);
            }
        }
        return changes;
    }

    float FlatDistanceFrom(Vector3 start) const {
        const Vector3 moved = PlayerPosition() - start;
        return Vector3(moved.x, 0.0f, moved.z).Magnitude();
    }

    std::shared_ptr<engine::VirtualInput> keys = std::make_shared<engine::VirtualInput>();
};

TEST_F(PlayerKeyboardTest, WalkingByKeysRunsWithOneChangeEachWayAndStandsIdle) {
    Build(0);
    animator->ResetTrigger(CharacterAnimationKey::OnChangeState);
    keys->Press(KeyCode::W);
    EXPECT_EQ(ChangesOver(1), 1) << "the first frame of walking turns the figure to Run";
    EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Run);
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(ChangesOver(1), 0) << "frame " << frame << " of walking changed the pose";
        EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Run) << "frame " << frame;
    }
    keys->Release(KeyCode::W);
    EXPECT_EQ(ChangesOver(30), 1) << "stopping turns the figure to Idle once";
    EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Idle);
}

// One step a frame: a deflected stick steers, the keys while it is released, and the keys alone
// while no joystick broadcasts.
TEST_F(PlayerKeyboardTest, TheDeflectedStickWinsOverTheKeysAndTheKeysSteerWithoutAJoystick) {
    struct Case {
        const char* name;
        bool joystick;
        engine::Vector2 stick;
        Vector3 heading;  // before the mover's fixed turn, on the ground plane
    };
    const Case cases[] = {
        {"stick deflected", true, {1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"stick released", true, {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {"no joystick", false, {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    Build(0);
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(PlayerMover::INPUT_YAW, Vector3::Up());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stick->GetGameObject().SetActive(c.joystick);
        stick->value = c.stick;
        keys->Press(KeyCode::W);
        RunSeconds(0.5);  // the keys reach full deflection
        const Vector3 start = PlayerPosition();
        RunSeconds(0.25);
        const Vector3 moved = PlayerPosition() - start;
        EXPECT_NEAR(moved.Magnitude(), 2.5f, 0.05f) << "one full-speed step a frame";
        EXPECT_GT(Vector3::Dot(moved.Normalized(), turn * c.heading), 0.999f);
        keys->Release(KeyCode::W);
        stick->value = {0.0f, 0.0f};
        RunSeconds(0.1);
    }
}

TEST_F(PlayerKeyboardTest, ReleasedKeysStopThePlayerWithinTheTwentiethOfASecond) {
    Build(0);
    keys->Press(KeyCode::D);
    RunSeconds(1.0);
    keys->Release(KeyCode::D);
    RunSeconds(0.05);
    const Vector3 stopped = PlayerPosition();
    RunSeconds(0.5);
    EXPECT_LT(FlatDistanceFrom(stopped), 1e-4f) << "the player slid on after the release";
}

// An ad in front of the game takes the keys: the player stands until the game is back.
TEST_F(PlayerKeyboardTest, HeldKeysDoNotWalkThePlayerWhileAnAdCoversTheGame) {
    Build(0);
    world.SetPaused(engine::PauseReason::CoveredByAd, true);
    keys->Press(KeyCode::D);
    const Vector3 start = PlayerPosition();
    RunSeconds(1.0);
    EXPECT_LT(FlatDistanceFrom(start), 1e-4f);
    world.SetPaused(engine::PauseReason::CoveredByAd, false);
    RunSeconds(1.0);
    EXPECT_GT(FlatDistanceFrom(start), 1.0f);
}

// A held key eases in to full speed (10 units/s at level 0), so a short tap moves a step.
TEST_F(PlayerKeyboardTest, ATapMovesAStepAndAHeldKeyReachesFullSpeed) {
    struct Case {
        const char* name;
        double heldSeconds;
        float minDistance;
        float maxDistance;
    };
    const Case cases[] = {
        {"one frame", FRAME, 0.0f, 0.05f},
        {"a tenth of a second", 0.1, 0.05f, 0.3f},
        {"a sixth of a second", 1.0 / 6.0, 0.1f, 0.6f},
    };
    Build(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 start = PlayerPosition();
        keys->Press(KeyCode::UpArrow);
        RunSeconds(c.heldSeconds);
        keys->Release(KeyCode::UpArrow);
        RunSeconds(1.0);
        const float distance = FlatDistanceFrom(start);
        EXPECT_GE(distance, c.minDistance);
        EXPECT_LE(distance, c.maxDistance);
    }
    keys->Press(KeyCode::UpArrow);
    RunSeconds(0.5);
    const Vector3 before = PlayerPosition();
    RunSeconds(0.5);
    EXPECT_NEAR(FlatDistanceFrom(before), 5.0f, 0.05f) << "full speed once the key is held";
}

}  // namespace
}  // namespace player_test
