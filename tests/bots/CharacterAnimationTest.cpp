/*
 * Checks how state changes reach the Animator as integers and a change trigger, and how named
 * animation events reach their callbacks. The fixture puts an Animator and its controller on one
 * model, and TakeTrigger reads and clears the trigger so that each look reports just what happened
 * since the last. One test hangs that model under a bot to follow the stack's events through to
 * the pose. The event test needs no animator and raises its lists directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/AnimationEventTrigger.h"
#include "bots/BotTestSupport.h"
#include "bots/CharacterAnimationController.h"
#include "bots/CharacterAnimationKey.h"
#include "goods/DynamicPositionsCollector.h"
#include "platform/anim/Animator.h"

using namespace engine;

namespace {

class CharacterAnimation : public testing::Test {
protected:
    World world;
    Animator* animator = nullptr;
    CharacterAnimationController* controller = nullptr;

    void SetUp() override {
        GameObject* model = world.CreateGameObject("Model");
        animator = model->AddComponent<Animator>();
        controller = model->AddComponent<CharacterAnimationController>();
    }
    // Whether the change trigger was fired since the last look; clears it.
    bool TakeTrigger() {
        const bool fired = animator->GetTrigger(CharacterAnimationKey::OnChangeState);
        animator->ResetTrigger(CharacterAnimationKey::OnChangeState);
        return fired;
    }
};

TEST_F(CharacterAnimation, OnlyAChangedStateReachesTheAnimator) {
    controller->ChangeAnimation(CharacterAnimState::Idle);
    EXPECT_FALSE(TakeTrigger()) << "Idle is where it starts";

    controller->ChangeAnimation(CharacterAnimState::Run);
    EXPECT_TRUE(TakeTrigger());
    EXPECT_EQ(animator->GetInteger(CharacterAnimationKey::StateType), 1);

    controller->ChangeAnimation(CharacterAnimState::Run);
    EXPECT_FALSE(TakeTrigger());
}

TEST_F(CharacterAnimation, CarryingStateIsResentEvenWhenUnchanged) {
    // The second round sends the same value again, and the trigger must still fire, unlike for
    // ChangeAnimation.
    for (int round = 0; round < 2; ++round) {
        controller->ChangeCarryingState(CarryingState::Net);
        EXPECT_TRUE(TakeTrigger()) << round;
        EXPECT_EQ(animator->GetInteger(CharacterAnimationKey::CarryState), 2);
    }
}

TEST_F(CharacterAnimation, CharacterPoseFollowsItsStackFillingAndEmptying) {
    GameObject* body = world.CreateGameObject("Body");
    controller->GetTransform().SetParent(&body->GetTransform());
    auto* stack = world.CreateGameObject("Stack", &body->GetTransform())
                      ->AddComponent<DynamicPositionsCollector>();
    // The bot comes last because its Awake looks for the controller and the stack among its
    // children; added earlier, it would find neither.
    body->AddComponent<WalkingBot>();

    // The events are raised by hand with no goods on the stack, so the pose follows the events and
    // not a count.
    stack->OnCollectObject.Invoke();
    EXPECT_EQ(animator->GetInteger(CharacterAnimationKey::CarryState), 1);
    stack->OnEmptyObject.Invoke();
    EXPECT_EQ(animator->GetInteger(CharacterAnimationKey::CarryState), 0);
}

TEST(AnimationEvents, NamedListsRunOnlyWhatIsStillRegistered) {
    World world;
    auto* trigger = world.CreateGameObject("Model")->AddComponent<AnimationEventTrigger>();
    std::vector<std::string> calls;
    // The addresses of these two variables are the owner keys. Their values are equal on purpose
    // of no account: the pointer alone tells the owners apart.
    const int first = 0;
    const int second = 0;
    trigger->RegisterEvent("OnCatch", &first, [&] { calls.push_back("first"); });
    trigger->RegisterEvent("OnCatch", &second, [&] { calls.push_back("second"); });
    trigger->UnregisterEvent("OnCatch", &first);
    trigger->UnregisterEvent("NeverRegistered", &first);
    trigger->PatchEvent("OnCatch");
    trigger->PatchEvent("NeverRegistered");
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // A callback that clears every list while its own list is being raised.
    trigger->RegisterEvent("OnCatch", &first, [&] { trigger->ClearEvents(); });
    trigger->OnAnimationEvent("OnCatch");
    // Forgets what ran during the clearing pass, which is left unchecked. If OnAnimationEvent had
    // not reached the list, ClearEvents would not have run and the next PatchEvent would add
    // "second" again.
    calls.clear();
    trigger->PatchEvent("OnCatch");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
