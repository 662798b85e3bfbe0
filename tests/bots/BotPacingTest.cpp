/*
 * Checks when a bot counts as arrived, how often it may interact, and how upgrades and the staff
 * boost change the speed of its agent. The fixture puts a bot and a target in a bare world, and
 * the tests move the target by hand and step the clock in fixed frames. The mover tests at the end
 * build their own bodies, with a NavMeshAgent added before the BotMover.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bots/BotMover.h"
#include "bots/BotTestSupport.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

using namespace engine;

namespace {

class BotPacing : public testing::Test {
protected:
    World world;
    WalkingBot* bot = nullptr;
    Transform* target = nullptr;

    void SetUp() override {
        GameObject* body = world.CreateGameObject("Bot");
        body->AddComponent<BotMover>();
        bot = body->AddComponent<WalkingBot>();
        target = &world.CreateGameObject("Target")->GetTransform();
    }
    // Frames of `step` seconds until game time reaches `time`.
    void RunUntil(float time, double step = 0.05) {
        // The 1e-4 margin absorbs float rounding, so a clock reading 0.1499999 does not run one
        // more 0.05 s step past 0.15.
        while (Time::GameTime() < time - 1e-4f) {
            world.Frame(step);
        }
    }
};

TEST_F(BotPacing, EmptyDestinationMeansStandHereAndCountAsArrived) {
    bot->SetDestination(nullptr);
    EXPECT_TRUE(bot->IsReachedTarget());
    EXPECT_EQ(bot->TargetMove(), &bot->GetTransform());
}

// A bot that was given no destination differs from one given null: the first has not arrived, the
// second has.
TEST_F(BotPacing, NoTargetYetOrTargetDestroyedIsNotArrived) {
    EXPECT_FALSE(bot->IsReachedTarget());
    bot->SetDestination(target);
    EXPECT_TRUE(bot->IsReachedTarget());
    world.Destroy(&target->GetGameObject());
    world.Frame(1.0 / 60);
    EXPECT_FALSE(bot->IsReachedTarget());
}

TEST_F(BotPacing, ArrivalCountsWithinTwoUnitsWhenTheAgentStopsAtZero) {
    bot->SetDestination(target);
    for (const auto& [distance, arrived] : std::vector<std::pair<float, bool>>{
             {0.0f, true}, {1.99f, true}, {2.0f, false}, {3.0f, false}}) {
        target->SetPosition(Vector3(0, distance, 0));  // all three axes count
        EXPECT_EQ(bot->IsReachedTarget(), arrived) << distance;
    }
}

TEST_F(BotPacing, PolledEveryFrameAtItsTargetItMayActOncePerTenthOfASecond) {
    bot->SetDestination(nullptr);
    std::vector<float> allowed;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame(1.0 / 60);
        if (bot->CanInteraction()) {
            allowed.push_back(Time::GameTime());
        }
    }
    ASSERT_GE(allowed.size(), 8u);
    // Permits must lie more than 0.1 s apart. Six frames make about 0.1 s, so a permit takes
    // seven, and 60 / 7 leaves room for 8, or 9 if an early poll passes.
    EXPECT_LE(allowed.size(), 9u);
    for (std::size_t i = 1; i < allowed.size(); ++i) {
        EXPECT_GT(allowed[i] - allowed[i - 1], 0.1f) << "permits " << i - 1 << " and " << i;
    }
}

TEST_F(BotPacing, PollWhileStillAwayUsesUpTheTimeMark) {
    target->SetPosition(Vector3(10, 0, 0));
    bot->SetDestination(target);
    RunUntil(0.15f);
    EXPECT_FALSE(bot->CanInteraction()) << "away";
    target->SetPosition(Vector3::Zero());
    RunUntil(0.2f);
    EXPECT_FALSE(bot->CanInteraction()) << "arrived, but the mark was reset at 0.15 s";
    // 0.15 s have now passed since the mark at 0.15, more than the 0.1 s needed; at 0.2 it was
    // 0.05 s.
    RunUntil(0.3f);
    EXPECT_TRUE(bot->CanInteraction());
}

TEST(BotMoverSpeed, UpgradeLevelAndStaffBoostSetTheAgentSpeed) {
    struct Case {
        int level;
        bool buffed;
        float speed;
    };
    for (const Case& c : {Case{0, false, 10.0f}, Case{3, false, 10.75f}, Case{3, true, 12.0f}}) {
        World world;
        GameObject* body = world.CreateGameObject("Bot");
        auto* agent = body->AddComponent<NavMeshAgent>();
        auto* mover = body->AddComponent<BotMover>();
        // The boost is set first, so the later level change must keep it: level 3 alone gives
        // 10.75, with the boost 12.0.
        mover->SetWorkerBuffed(c.buffed);
        mover->SetUpgradeLevel(c.level);
        EXPECT_FLOAT_EQ(agent->Speed(), c.speed) << c.level << (c.buffed ? " buffed" : "");
    }
}

TEST(BotMoverSpeed, InteractableRangeIsTheSquaredReachOfTheStoppingDistance) {
    World world;
    GameObject* body = world.CreateGameObject("Bot");
    auto* agent = body->AddComponent<NavMeshAgent>();
    auto* mover = body->AddComponent<BotMover>();
    // Both values are squared: 4.0 is a reach of 2 units, 6.25 one of 2.5.
    EXPECT_FLOAT_EQ(mover->GetInteractableRange(), 4.0f);
    agent->SetStoppingDistance(1.5f);
    EXPECT_FLOAT_EQ(mover->GetInteractableRange(), 6.25f);
}

}  // namespace
