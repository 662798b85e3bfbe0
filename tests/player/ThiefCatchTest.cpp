#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "bots/ThievesController.h"
#include "player/ICatchableThief.h"

namespace player_test {
namespace {

// Stands in for the thief bot: a character tagged "Thief" that counts what the net does to it.
class StandInThief : public Character, public ICatchableThief {
public:
    int caught = 0;
    int recycled = 0;
    void OnCaught() override { ++caught; }
    // The count goes up before the base class's own recycling runs. The qualified name is needed,
    // since a plain call would come back to this override without end.
    void Recyle() override {
        ++recycled;
        RecylableObject::Recyle();
    }
};

class ThiefCatchTest : public PlayerFixture {
protected:
    // Puts a touchable character into the world, which keeps ownership of it. The tag can be
    // changed so that a test can offer the net an object that differs from a thief in nothing
    // else.
    StandInThief* AddThief(engine::Vector3 position, const char* tag = "Thief") {
        engine::GameObject* object = world.CreateGameObject("Thief");
        object->SetTag(tag);
        object->GetTransform().SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* thief = object->AddComponent<StandInThief>();
        // The catch seats the thief through its animation controller, so the field is filled here
        // by name, as a loaded prefab would have it.
        SetReflectedField(*thief, "animationController",
                          engine::Ref<CharacterAnimationController>(
                              object->AddComponent<CharacterAnimationController>()));
        return thief;
    }
    engine::Vector3 NetPosition() const { return catcher->GetTransform().Position(); }
};

TEST_F(ThiefCatchTest, NetIsOutOnlyFromTheThiefsAppearanceUntilItsEscape) {
    Build(0);
    EXPECT_FALSE(catcher->GetGameObject().ActiveSelf());
    EXPECT_FALSE(net->ActiveSelf());
    ThievesController::OnThiefAppear.Invoke();
    EXPECT_TRUE(catcher->GetGameObject().ActiveSelf());
    EXPECT_TRUE(net->ActiveSelf());
    EXPECT_FALSE(player->IsDisabling());
    ThievesController::OnThiefEscape.Invoke();
    EXPECT_FALSE(catcher->GetGameObject().ActiveSelf());
    EXPECT_FALSE(net->ActiveSelf());
}

// t = 0 the thief runs into the net; t = 0.5 s the swing fires "OnCatch"; the thief is
// recycled only once 1.5 s have passed, and then the player walks again.
TEST_F(ThiefCatchTest, CatchWaitsForBothTheMinimumTimeAndTheSwing) {
    Build(0);
    ThievesController::OnThiefAppear.Invoke();
    // The offset from the net is what the player has to travel: 0.3 in x and 0.2 in z, checked
    // below against its starting position.
    StandInThief* thief = AddThief(NetPosition() + engine::Vector3(0.3f, 0.0f, 0.2f));
    const engine::Vector3 before = PlayerPosition();
    RunFrames(3);
    ASSERT_EQ(thief->caught, 1);
    EXPECT_TRUE(player->IsDisabling());
    EXPECT_EQ(player->CaughtThief(), thief);
    EXPECT_EQ(animation->CurrentState(), CharacterAnimState::Catch);
    // With the agent off, the walking code does not hold the player while it slides to the thief.
    EXPECT_FALSE(player->GetComponent<engine::NavMeshAgent>()->Enabled());

    RunSeconds(0.5);
    // The net ends where the thief stood, at the player's own height.
    EXPECT_NEAR(PlayerPosition().x, before.x + 0.3f, 0.05f);
    EXPECT_NEAR(PlayerPosition().z, before.z + 0.2f, 0.05f);
    EXPECT_NEAR(PlayerPosition().y, before.y, 1e-4f);
    eventTrigger->PatchEvent("OnCatch");
    EXPECT_EQ(thief->AnimationController()->CurrentState(), CharacterAnimState::Sit);
    // About 1.3 s have passed since the touch, so the swing is done but the minimum time is not;
    // the next 0.3 s carry the catch past 1.5 s.
    RunSeconds(0.8);
    EXPECT_EQ(thief->recycled, 0);
    EXPECT_TRUE(player->IsDisabling());

    RunSeconds(0.3);
    EXPECT_EQ(thief->recycled, 1);
    EXPECT_FALSE(player->IsDisabling());
    EXPECT_EQ(player->CaughtThief(), nullptr);
    EXPECT_TRUE(player->GetComponent<engine::NavMeshAgent>()->Enabled());
    EXPECT_FALSE(catcher->GetGameObject().ActiveSelf());
}

TEST_F(ThiefCatchTest, CatchDoesNotEndWithoutTheSwingEvent) {
    Build(0);
    ThievesController::OnThiefAppear.Invoke();
    StandInThief* thief = AddThief(NetPosition());
    // Twice the minimum time, so the missing event is the one thing that still holds the catch
    // open.
    RunSeconds(3.0);
    EXPECT_EQ(thief->recycled, 0);
    EXPECT_TRUE(player->IsDisabling());
    eventTrigger->PatchEvent("OnCatch");
    // The time condition was met long ago, so the event ends the catch within two frames.
    RunFrames(2);
    EXPECT_EQ(thief->recycled, 1);
}

TEST_F(ThiefCatchTest, SecondThiefTouchingTheNetDuringACatchIsNotTold) {
    Build(0);
    ThievesController::OnThiefAppear.Invoke();
    StandInThief* first = AddThief(NetPosition());
    RunFrames(3);
    ASSERT_EQ(first->caught, 1);
    // Placed at the net while the first catch is still open; no swing event has been sent, so that
    // catch cannot have ended.
    StandInThief* second = AddThief(NetPosition());
    RunFrames(3);
    EXPECT_EQ(second->caught, 0);
    EXPECT_EQ(player->CaughtThief(), first);
}

TEST_F(ThiefCatchTest, NetIgnoresObjectsNotTaggedThief) {
    Build(0);
    ThievesController::OnThiefAppear.Invoke();
    StandInThief* stranger = AddThief(NetPosition(), "Customer");
    RunFrames(3);
    EXPECT_EQ(stranger->caught, 0);
    EXPECT_FALSE(player->IsDisabling());
}

TEST_F(ThiefCatchTest, SwingOutsideACatchChangesNothing) {
    Build(0);
    eventTrigger->PatchEvent("OnCatch");
    // Longer than the 1.5 s minimum, so a catch wrongly begun by the stray event, or a leftover
    // state from it, has time to show.
    RunSeconds(2.0);
    EXPECT_FALSE(player->IsDisabling());
}

}  // namespace
}  // namespace player_test
