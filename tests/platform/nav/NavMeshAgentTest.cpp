#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavFixture.h"

using namespace engine;

namespace {

struct ArrivalCase {
    const char* name;
    float stoppingDistance;
    bool autoBraking;
    float restMin;  // distance from the target where the agent comes to rest
    float restMax;
};

class NavAgentArrival : public NavFixture, public ::testing::WithParamInterface<ArrivalCase> {};

// A wall lies across the straight line from start to target; the agent must go round one of
// its ends, never through it, and settle short of the target by its stopping distance.
TEST_P(NavAgentArrival, WalksRoundTheWallAndRestsStoppingDistanceShort) {
    const ArrivalCase& c = GetParam();
    Floor(20, 20);
    const Vector3 wallCenter(0, 0, 0);
    const Vector3 wallSize(8, 2, 1);
    Obstacle("Wall", wallCenter, wallSize);
    NavMeshAgent* agent = Agent("Customer", {0, 0, -6});
    agent->SetStoppingDistance(c.stoppingDistance);
    agent->SetAutoBraking(c.autoBraking);
    Bake();
    const Vector3 target(0, 0, 6);
    ASSERT_TRUE(agent->SetDestination(target));

    std::vector<Vector3> walk;
    int still = 0;
    for (int frame = 0; frame < 900 && still < 30; ++frame) {
        Frames(1);
        walk.push_back(PositionOf(*agent));
        still = agent->Velocity().Magnitude() < 0.01f && !agent->PathPending() ? still + 1 : 0;
    }
    ASSERT_EQ(still, 30) << "the agent never came to rest";
    for (const Vector3& point : walk) {
        ASSERT_FALSE(InsideFootprint(point, wallCenter, wallSize, 0.3f))
            << "walked into the wall at (" << point.x << ", " << point.z << ")";
    }
    const float rest = Vector3::Distance(walk.back(), target);
    EXPECT_GE(rest, c.restMin);
    EXPECT_LE(rest, c.restMax);
    EXPECT_NEAR(agent->RemainingDistance(), rest, 0.05f);
    EXPECT_TRUE(agent->HasPath()) << "arriving keeps the path";
    // It turned to face the way it walked: towards +z on the last leg.
    EXPECT_GT(agent->GetTransform().Forward().z, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Nav, NavAgentArrival,
    ::testing::Values(ArrivalCase{"OnTheTarget", 0.0f, true, 0.0f, 0.06f},
                      ArrivalCase{"OneMetreShort", 1.0f, true, 0.95f, 1.06f},
                      ArrivalCase{"ThreeMetresShort", 3.0f, true, 2.95f, 3.06f},
                      // Without braking it only starts to slow once there, so it overruns.
                      ArrivalCase{"UnbrakedOverruns", 2.0f, false, 1.0f, 1.9f}),
    [](const auto& info) { return std::string(info.param.name); });

using NavAgent = NavFixture;

// Detour drops the path on every request, and the game re-applies its destinations every
// frame; only a real move of the target or a failed request may start a new plan.
TEST_F(NavAgent, ReappliedDestinationReplansOnlyWhenItMovedOrTheLastRequestFailed) {
    Floor(20, 20);
    NavMeshAgent* agent = Agent("Bot", {0, 0, -5});
    Bake();
    const Vector3 target(2, 0, 5);
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_TRUE(agent->PathPending()) << "planning happens in the next navigation step";
    Frames(2);
    ASSERT_FALSE(agent->PathPending());

    struct Step {
        const char* what;
        Vector3 target;
        bool accepted;
        bool replans;
    };
    const Step steps[] = {
        {"the same point", target, true, false},
        {"0.09 m away", target + Vector3(0.09f, 0, 0), true, false},
        {"0.11 m away", target + Vector3(0.11f, 0, 0), true, true},
        {"a point far off the mesh", {60, 0, 60}, false, false},
        {"the old point after the failure", target + Vector3(0.11f, 0, 0), true, true},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(agent->SetDestination(step.target), step.accepted) << step.what;
        EXPECT_EQ(agent->PathPending(), step.replans) << step.what;
        Frames(2);
    }
    EXPECT_NEAR(agent->Destination().x, 2.11f, 0.01f);
}

TEST_F(NavAgent, MoveSlidesAlongEdgesAndNeverLeavesTheMesh) {
    Floor(10, 10);
    const Vector3 crateCenter(0, 0, 2);
    const Vector3 crateSize(2, 1, 2);
    Obstacle("Crate", crateCenter, crateSize);
    NavMeshAgent* player = Agent("Player", {0, 0, -2});
    Bake();
    struct Push {
        const char* what;
        Vector3 stepPerFrame;
    };
    // Pushes into the crate, off each side of the floor, and diagonally into a corner.
    const Push pushes[] = {{"into the crate", {0, 0, 0.1f}},
                           {"off the +x edge", {0.1f, 0, 0}},
                           {"off the -z edge", {0, 0, -0.1f}},
                           {"off the -x edge", {-0.2f, 0, 0}},
                           {"into the -x+z corner", {-0.1f, 0, 0.1f}}};
    for (const Push& push : pushes) {
        for (int i = 0; i < 120; ++i) {
            player->Move(push.stepPerFrame);
            const Vector3 p = PositionOf(*player);
            ASSERT_TRUE(OnMesh(p)) << push.what;
            ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)), 5.0f - CLEARANCE + CLEARANCE_SLACK)
                << push.what;
            ASSERT_FALSE(InsideFootprint(p, crateCenter, crateSize, CLEARANCE - CLEARANCE_SLACK))
                << push.what;
            Frames(1);
        }
    }
    // It slid along the edges rather than sticking where it first touched them.
    const Vector3 corner = PositionOf(*player);
    EXPECT_NEAR(corner.x, -5.0f + CLEARANCE, CLEARANCE_SLACK);
    EXPECT_NEAR(corner.z, 5.0f - CLEARANCE, CLEARANCE_SLACK);
}

TEST_F(NavAgent, AgentsWalkingHeadOnPassWithoutOverlapping) {
    Floor(6, 20);
    NavMeshAgent* north = Agent("North", {0, 0, -8});
    NavMeshAgent* south = Agent("South", {0.1f, 0, 8});
    Bake();
    ASSERT_TRUE(north->SetDestination({0, 0, 8}));
    ASSERT_TRUE(south->SetDestination({0.1f, 0, -8}));
    float closest = 100.0f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        closest = std::min(closest, Vector3::Distance(PositionOf(*north), PositionOf(*south)));
    }
    EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 crossed through each other";
    EXPECT_LT(Vector3::Distance(PositionOf(*north), {0, 0, 8}), 0.2f);
    EXPECT_LT(Vector3::Distance(PositionOf(*south), {0.1f, 0, -8}), 0.2f);
}

// Figures standing at rest are left out of most of the crowd's work, but they are still
// bodies: walkers weave round them without sinking in, one put down inside a stander pushes
// it aside as it would push a walker, and a stander that is sent somewhere walks off.
TEST_F(NavAgent, StandersAtRestStillBlockWalkersAreShovedWhenInTheWayAndWalkOffWhenSent) {
    Floor(8, 20);
    std::vector<NavMeshAgent*> standers;
    for (Vector3 spot : {Vector3(-1.5f, 0, -3), Vector3(1.5f, 0, -3), Vector3(0, 0, 0),
                         Vector3(-2, 0, 3), Vector3(2, 0, 3)}) {
        standers.push_back(Agent("Stander", spot));
    }
    NavMeshAgent* walker = Agent("Walker", {0.2f, 0, -8});
    Bake();
    Frames(30);
    ASSERT_TRUE(walker->SetDestination({0.2f, 0, 8}));
    float deepest = 0.0f;
    const int frames = FramesUntil(
        [&] {
            for (const NavMeshAgent* stander : standers) {
                const Vector3 gap = PositionOf(*stander) - PositionOf(*walker);
                deepest = std::max(deepest, 1.0f - Vector3(gap.x, 0, gap.z).Magnitude());
            }
            return Vector3::Distance(PositionOf(*walker), {0.2f, 0, 8}) < 0.1f;
        },
        1200);
    EXPECT_LE(frames, 1200) << "the walker never got past the standers";
    EXPECT_LT(deepest, 0.5f / 3.0f) << "the walker sank into a stander";

    // Put down half inside a stander, as a spawn or a warp may do: the two push apart.
    NavMeshAgent* inTheWay = standers[2];
    ASSERT_TRUE(walker->Warp({0.5f, 0, 0}));
    Frames(120);
    EXPECT_GT(Vector3::Distance(PositionOf(*inTheWay), {0, 0, 0}), 0.01f)
        << "the stander did not give way";
    EXPECT_GT(Vector3::Distance(PositionOf(*inTheWay), PositionOf(*walker)), 1.0f - 0.5f / 3.0f);

    NavMeshAgent* sent = standers.front();
    ASSERT_TRUE(sent->SetDestination({-1.5f, 0, -8}));
    FramesUntil([&] { return Vector3::Distance(PositionOf(*sent), {-1.5f, 0, -8}) < 0.1f; }, 600);
    EXPECT_LT(Vector3::Distance(PositionOf(*sent), {-1.5f, 0, -8}), 0.1f);
}

TEST_F(NavAgent, StoppedAgentHaltsGraduallyKeepsItsPathAndResumesWhileAResetOneForgetsIt) {
    Floor(20, 20);
    NavMeshAgent* agent = Agent("Bot", {0, 0, -8});
    Bake();
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Frames(60);
    const float cruising = agent->Velocity().Magnitude();
    agent->SetIsStopped(true);
    Frames(1);
    EXPECT_GT(agent->Velocity().Magnitude(), cruising * 0.8f) << "stopping is not instant";
    Frames(60);
    EXPECT_LT(agent->Velocity().Magnitude(), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    const Vector3 halted = PositionOf(*agent);
    Frames(30);
    EXPECT_LT(Vector3::Distance(PositionOf(*agent), halted), 0.01f);
    agent->SetIsStopped(false);
    FramesUntil([&] { return Vector3::Distance(PositionOf(*agent), {0, 0, 8}) < 0.1f; }, 600);
    EXPECT_LT(Vector3::Distance(PositionOf(*agent), {0, 0, 8}), 0.1f);

    // Resetting the path forgets it instead: the agent slows down where it is.
    ASSERT_TRUE(agent->SetDestination({0, 0, -8}));
    Frames(60);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    Frames(60);
    EXPECT_LT(agent->Velocity().Magnitude(), 0.01f);
    EXPECT_GT(PositionOf(*agent).z, 0.0f);
}

TEST_F(NavAgent, DisablingLeavesTheCrowdAndEnablingRejoinsWithoutThePath) {
    Floor(20, 20);
    NavMeshAgent* agent = Agent("Bot", {0, 0, 0});
    Bake();
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Frames(10);
    EXPECT_EQ(Navigation().AgentCount(), 1);
    agent->SetEnabled(false);
    EXPECT_EQ(Navigation().AgentCount(), 0);
    EXPECT_FALSE(agent->IsOnNavMesh());
    const Vector3 parked = PositionOf(*agent);
    Frames(30);
    EXPECT_EQ(PositionOf(*agent), parked) << "a disabled agent does not move";
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    Frames(30);
    EXPECT_LT(Vector3::Distance(PositionOf(*agent), parked), 0.01f);
}

TEST_F(NavAgent, ScriptMovesWarpsAndVelocityOverridesPlaceTheAgentOnTheMesh) {
    Floor(20, 20);
    NavMeshAgent* agent = Agent("Bot", {0, 0, 0});
    Bake();

    ASSERT_TRUE(agent->Warp({3, 1, 3}));
    EXPECT_LT(Vector3::Distance(PositionOf(*agent), {3, 0, 3}), 0.01f) << "snapped to the floor";
    EXPECT_FALSE(agent->Warp({60, 0, 0})) << "no mesh near";

    // A script moving the object takes the agent along, and its destination still holds.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 3}));
    Frames(5);
    agent->GetTransform().SetPosition({-5, 0, -5});
    FramesUntil([&] { return Vector3::Distance(PositionOf(*agent), {-5, 0, 3}) < 0.1f; }, 600);
    EXPECT_LT(Vector3::Distance(PositionOf(*agent), {-5, 0, 3}), 0.1f);

    agent->SetVelocity({1, 0, 0});
    EXPECT_FLOAT_EQ(agent->Velocity().x, 1.0f) << "the override is immediate";
    Frames(60);
    EXPECT_NEAR(PositionOf(*agent).x, -4.0f, 0.05f);
    EXPECT_FALSE(agent->HasPath()) << "the velocity drives instead of the path";
}

TEST_F(NavAgent, AnAgentAwayFromTheMeshWarnsOnceRefusesDestinationsAndJoinsWhenMovedOntoIt) {
    Floor(10, 10);
    Bake();
    NavLogCapture capture;
    NavMeshAgent* stray = Agent("Stray", {40, 0, 40});
    EXPECT_FALSE(stray->IsOnNavMesh());
    EXPECT_FALSE(stray->SetDestination({0, 0, 0}));
    EXPECT_FALSE(stray->SetDestination({0, 0, 0}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << "one complaint, not one per frame";
    Frames(5);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "waiting off the mesh is not news";
    ASSERT_TRUE(stray->Warp({0, 0, 0}));
    EXPECT_TRUE(stray->SetDestination({2, 0, 0}));

    // A pooled figure enabled away from the mesh and then put in place by a script.
    NavMeshAgent* spawned = Agent("Spawned", {40, 0, 0});
    EXPECT_FALSE(spawned->IsOnNavMesh());
    spawned->GetTransform().SetPosition({-3, 0, 0});
    Frames(1);
    EXPECT_TRUE(spawned->IsOnNavMesh());
    EXPECT_LT(Vector3::Distance(PositionOf(*spawned), {-3, 0, 0}), 0.01f);
}

}  // namespace
