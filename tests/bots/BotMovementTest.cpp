#include <gtest/gtest.h>

#include <cmath>

#include "app/GameComponents.h"
#include "bots/BotMover.h"
#include "bots/BotTestSupport.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"

using namespace engine;

namespace {

// The walkway fixture: a wall across the floor between "Walker" and "Behind Wall", and a
// shelf on the side lane that is still hidden when the mesh is baked.
class BotWalkway : public testing::Test {
protected:
    World world;
    ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr};

    void SetUp() override {
        ASSERT_TRUE(LoadFixture(world, library, "Fixture Bot Walkway"));
        ASSERT_TRUE(NavMeshWorld::Of(world).HasMesh());
    }

    WalkingBot& BotOn(const char* path) {
        GameObject* body = world.FindByPath(path);
        EXPECT_NE(body, nullptr) << path;
        return *body->AddComponent<WalkingBot>();
    }
    Transform& Spot(const char* path) { return world.FindByPath(path)->GetTransform(); }

    // Walks until the bot counts as arrived (or `limit` seconds pass); returns whether it did.
    // `visit` sees every position on the way.
    template <class Visit>
    bool WalkUntilArrived(WalkingBot& bot, double limit, Visit visit) {
        for (int frame = 0; frame < limit * 60; ++frame) {
            world.Frame(1.0 / 60);
            visit(bot.GetTransform().Position());
            if (bot.IsReachedTarget()) {
                return true;
            }
        }
        return false;
    }

    static bool InsideBox(Vector3 p, Vector3 centre, float halfX, float halfZ) {
        return std::abs(p.x - centre.x) < halfX && std::abs(p.z - centre.z) < halfZ;
    }
};

TEST_F(BotWalkway, BotSentBehindAWallWalksAroundItAndArrivesTwoUnitsShort) {
    WalkingBot& bot = BotOn("Walker");
    bot.SetDestination(&Spot("Behind Wall"));
    bool crossedWall = false;
    const bool arrived = WalkUntilArrived(bot, 20, [&](Vector3 p) {
        crossedWall = crossedWall || InsideBox(p, Vector3::Zero(), 4.0f, 0.3f);
    });

    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    const float stopping = bot.Mover()->Agent()->StoppingDistance();
    const float distance =
        Vector3::Distance(bot.GetTransform().Position(), Spot("Behind Wall").Position());
    EXPECT_LT(distance, std::sqrt(stopping * stopping + 4.0f));
    // It counts as arrived on the way in, well before it stops at its stopping distance.
    EXPECT_GT(distance, 1.5f);
    EXPECT_GT(bot.GetTransform().Position().z, 0.3f);
}

struct LaneWalk {
    bool arrived = false;
    bool crossedShelf = false;
};

// One walk down the side lane in a world of its own, the shelf shown after the bake or not.
LaneWalk WalkSideLane(bool revealShelf) {
    World world;
    ContentLibrary library(CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr);
    EXPECT_TRUE(LoadFixture(world, library, "Fixture Bot Walkway"));
    if (revealShelf) {
        world.FindByPath("Hidden Shelf")->SetActive(true);
    }
    WalkingBot& bot = *world.FindByPath("Lane Walker")->AddComponent<WalkingBot>();
    bot.SetDestination(&world.FindByPath("Lane End")->GetTransform());
    LaneWalk walk;
    for (int frame = 0; frame < 20 * 60 && !walk.arrived; ++frame) {
        world.Frame(1.0 / 60);
        const Vector3 p = bot.GetTransform().Position();
        // The shelf's footprint: 4 wide along x, 0.6 deep along z, centred at (7, 0, 0).
        walk.crossedShelf = walk.crossedShelf || (std::abs(p.x - 7) < 2 && std::abs(p.z) < 0.3f);
        walk.arrived = bot.IsReachedTarget();
    }
    return walk;
}

TEST(BotNavigation, ShelfRevealedAfterTheBakeBlocksTheLaneItStandsOn) {
    const LaneWalk before = WalkSideLane(false);
    EXPECT_TRUE(before.arrived);
    EXPECT_TRUE(before.crossedShelf) << "with the shelf hidden the lane runs straight through";

    const LaneWalk after = WalkSideLane(true);
    EXPECT_TRUE(after.arrived);
    EXPECT_FALSE(after.crossedShelf);
}

TEST_F(BotWalkway, DestinationGivenWhileTheAgentIsOffIsTakenUpOnceItIsBackOn) {
    WalkingBot& bot = BotOn("Walker");
    const Vector3 start = bot.GetTransform().Position();
    bot.Mover()->Active(false);
    bot.SetDestination(&Spot("Behind Wall"));
    RunFor(world, 1.0);
    EXPECT_LT(Vector3::Distance(bot.GetTransform().Position(), start), 0.01f);

    bot.Mover()->Active(true);
    RunFor(world, 1.0);
    EXPECT_GT(Vector3::Distance(bot.GetTransform().Position(), start), 1.0f);
}

}  // namespace
