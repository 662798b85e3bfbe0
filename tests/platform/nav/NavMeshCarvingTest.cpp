/*
 * Checks that obstacles cut holes in an already baked navigation mesh, and that the holes close
 * again when an obstacle is switched off, moved or destroyed. The tests with obstacles set up a
 * floor and obstacles, bake, change something, then run frames, because the mesh follows a change
 * in the next navigation step and not at the call itself. The outcome is read from rays, from
 * point lookups and from where agents end up. The scene test at the end makes no bake call:
 * loading a scene has to produce the mesh and place the agents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "NavFixture.h"
#include "platform/core/SceneSource.h"

using namespace engine;

namespace {

using NavCarving = NavFixture;

// True when the mesh ends somewhere on the straight line between the points. A start off the mesh
// counts as blocked too, so callers must start on the floor for the answer to say anything about
// an obstacle.
bool Blocked(Vector3 from, Vector3 to) {
    NavMeshHit hit;
    return NavMesh::Raycast(from, to, hit);
}

// A station revealed by a purchase: its wall appears while an agent is already on its way.
TEST_F(NavCarving, ObstacleEnabledAfterTheBakeBlocksAStraightWalkThatUsedToPass) {
    Floor(20, 20);
    const Vector3 wallCenter(0, 0, 0);
    const Vector3 wallSize(12, 2, 1);
    NavMeshObstacle* wall = Obstacle("Wall", wallCenter, wallSize);
    // Inactive during the bake, so the mesh starts without the hole and the agent plans straight
    // through the wall's place.
    wall->GetGameObject().SetActive(false);
    NavMeshAgent* agent = Agent("Customer", {0, 0, -6});
    Bake();
    ASSERT_FALSE(Blocked({0, 0, -6}, {0, 0, 6}));
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    Frames(30);
    // The wall's near face is at z = -0.5, so an agent still below -3 has to react to the hole
    // rather than be caught inside it.
    ASSERT_LT(PositionOf(*agent).z, -3.0f) << "still short of the wall's place";

    wall->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Blocked({0, 0, -6}, {0, 0, 6}));
    float widest = 0.0f;
    FramesUntil(
        [&] {
            const Vector3 p = PositionOf(*agent);
            // Checked inside the condition, so the path is tested along the way and not only at
            // its end.
            EXPECT_FALSE(InsideFootprint(p, wallCenter, wallSize, CLEARANCE - CLEARANCE_SLACK))
                << "walked through the new wall at (" << p.x << ", " << p.z << ")";
            widest = std::max(widest, std::abs(p.x));
            return Vector3::Distance(p, {0, 0, 6}) < 0.1f;
        },
        900);
    EXPECT_LT(Vector3::Distance(PositionOf(*agent), {0, 0, 6}), 0.1f);
    // The wall covers x from -6 to 6 while start and target both lie at x = 0, so only a detour
    // round an end can take the agent past 6.
    EXPECT_GT(widest, 6.0f) << "went round an end of the wall";
}

// Rebuilding a tile renews its polygons; an agent with no path there must still move.
TEST_F(NavCarving, AgentsWithoutAPathStillMoveAfterTheirTileIsCarved) {
    Floor(20, 20);
    // The crate stands beside both agents: it covers x from 1.5 to 2.5 while they move along x =
    // 0. The carve renews the ground under them without putting anything in their way.
    NavMeshObstacle* crate = Obstacle("Crate", {2, 0, 0}, {1, 1, 1});
    crate->GetGameObject().SetActive(false);
    NavMeshAgent* player = Agent("Player", {0, 0, 0});
    NavMeshAgent* pushed = Agent("Pushed", {0, 0, -3});
    Bake();
    crate->GetGameObject().SetActive(true);
    Frames(1);
    ASSERT_FALSE(OnMesh({2, 0, 0}));
    pushed->SetVelocity({0, 0, -1});
    for (int i = 0; i < 30; ++i) {
        player->Move({0, 0, 0.05f});
        Frames(1);
    }
    // 30 moves of 0.05 m make 1.5 m. The other agent covers 0.5 m at 1 m/s in the same 30 frames
    // of 1/60 s, from z = -3 to -3.5.
    EXPECT_NEAR(PositionOf(*player).z, 1.5f, 0.01f);
    EXPECT_NEAR(PositionOf(*pushed).z, -3.5f, 0.02f);
}

struct Opening {
    const char* how;
    // Gets the world as well as the wall, since destroying the wall or giving it a new parent goes
    // through the world.
    std::function<void(World&, NavMeshObstacle&)> open;
    // Frames until the navigation step that sees it: a destroy lands at the end of a frame.
    int frames = 1;
};

class NavOpening : public NavFixture, public ::testing::WithParamInterface<Opening> {};

// A wall that a purchase removes: however it goes, the way through is open from the next
// navigation step.
TEST_P(NavOpening, ObstacleThatStopsCarvingOpensTheWay) {
    Floor(20, 20);
    // As wide as the floor, so the mesh is cut into two halves until the wall goes.
    NavMeshObstacle* wall = Obstacle("Wall", {0, 0, 0}, {20, 2, 1});
    Bake();
    ASSERT_TRUE(Blocked({0, 0, -5}, {0, 0, 5}));
    GetParam().open(world, *wall);
    // With the default of 1 this runs no frame, so the next check comes right after the change.
    // For the destroyed wall one whole frame passes and the way must still be shut.
    Frames(GetParam().frames - 1);
    EXPECT_TRUE(Blocked({0, 0, -5}, {0, 0, 5})) << "not before the navigation step";
    Frames(1);
    EXPECT_FALSE(Blocked({0, 0, -5}, {0, 0, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Nav, NavOpening,
    ::testing::Values(
        Opening{"Deactivated",
                [](World&, NavMeshObstacle& o) { o.GetGameObject().SetActive(false); }},
        Opening{"Disabled", [](World&, NavMeshObstacle& o) { o.SetEnabled(false); }},
        Opening{"CarveOff", [](World&, NavMeshObstacle& o) { o.SetCarve(false); }},
        Opening{"Destroyed", [](World& w, NavMeshObstacle& o) { w.Destroy(&o.GetGameObject()); },
                2},
        Opening{"ParentDeactivated",
                [](World& w, NavMeshObstacle& o) {
                    GameObject* parent = w.CreateGameObject("Station");
                    o.GetTransform().SetParent(&parent->GetTransform());
                    // The wall's own active flag is left alone; it goes inactive only through its
                    // parent.
                    parent->SetActive(false);
                }}),
    [](const auto& info) { return std::string(info.param.how); });

TEST_F(NavCarving, MovedObstacleIsCarvedAtItsNewPlace) {
    Floor(20, 20);
    NavMeshObstacle* crate = Obstacle("Crate", {0, 0, 0}, {2, 1, 2});
    Bake();
    ASSERT_FALSE(OnMesh({0, 0, 0}));
    crate->GetTransform().SetPosition({4, 0.5f, 0});
    Frames(1);
    // Both places matter: the old hole has to be filled as well as the new one cut.
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({4, 0, 0}));
}

struct Shift {
    const char* how;
    // Takes the crate, standing at the origin under the station, 4 m along +x over `frames`
    // frames; called once before each.
    std::function<void(NavMeshObstacle&, Transform& station, int frame)> step;
    int frames = 1;
};

class NavShift : public NavFixture, public ::testing::WithParamInterface<Shift> {};

// Boxes are worked out again only for obstacles whose transforms changed, so every way of
// moving one must still be seen: up its chain of parents, through its own box, and in steps
// each below the re-carve threshold.
TEST_P(NavShift, ObstacleMovedAnyWayIsCarvedAtItsNewPlace) {
    Floor(20, 20);
    NavMeshObstacle* crate = Obstacle("Crate", {0, 0, 0}, {2, 1, 2});
    GameObject* station = world.CreateGameObject("Station");
    crate->GetTransform().SetParent(&station->GetTransform());
    Bake();
    ASSERT_FALSE(OnMesh({0, 0, 0}));
    for (int frame = 0; frame < GetParam().frames; ++frame) {
        // The change comes before the frame, so that frame's navigation step is the first to see
        // it.
        GetParam().step(*crate, station->GetTransform(), frame);
        Frames(1);
    }
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({4, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Ways, NavShift,
                         ::testing::Values(Shift{"ByItsParent",
                                                 [](NavMeshObstacle&, Transform& station, int) {
                                                     // Only the parent moves; the crate's local position
                                                     // stays the same.
                                                     station.SetPosition({4, 0, 0});
                                                 }},
                                           Shift{"ByItsCenter",
                                                 [](NavMeshObstacle& crate, Transform&, int) {
                                                     // The box shifts inside the crate while its
                                                     // transform stays where it was.
                                                     crate.SetCenter({4, 0, 0});
                                                 }},
                                           Shift{"ByANewParent",
                                                 [](NavMeshObstacle& crate, Transform&, int) {
                                                     GameObject* shelf =
                                                         crate.GetWorld().CreateGameObject("Shelf");
                                                     shelf->GetTransform().SetPosition({4, 0, 0});
                                                     // Passing false keeps the crate's local position
                                                     // instead of its world position, so it jumps the 4 m
                                                     // to the shelf.
                                                     crate.GetTransform().SetParent(
                                                         &shelf->GetTransform(), false);
                                                 }},
                                           Shift{"CreepingBelowTheThreshold",
                                                 [](NavMeshObstacle& crate, Transform&, int) {
                                                     // 80 frames of 0.05 m add up to the 4 m, so the
                                                     // small steps must be measured from the last carved
                                                     // place and not from the previous frame.
                                                     crate.GetTransform().Translate({0.05f, 0, 0});
                                                 },
                                                 80}),
                         [](const auto& info) { return std::string(info.param.how); });

// The tile cache lets an obstacle touch only a few tiles, so a long wall must still block
// along all of it, straight or turned.
TEST_F(NavCarving, LongAndTurnedObstaclesBlockAlongTheirWholeFootprint) {
    Floor(76, 50);
    Obstacle("LongWall", {0, 0, -20}, {70, 2, 0.5f});
    NavMeshObstacle* turned = Obstacle("TurnedWall", {0, 0, 10}, {40, 2, 1}, 30.0f);
    Bake();
    // The wall reaches x = -35 to 35, so the outer rays cross it 1 m from its ends. They start at
    // z = -24, still on the mesh of a floor that ends at -25; a start off the mesh would count as
    // blocked without any wall.
    for (float x : {-34.0f, -20.0f, -5.0f, 0.0f, 12.0f, 34.0f}) {
        EXPECT_TRUE(Blocked({x, 0, -24}, {x, 0, -16})) << "across the long wall at x = " << x;
    }
    // The wall's own axes, so the probes follow its 30 degree turn.
    const Vector3 along = turned->GetTransform().Right();
    const Vector3 across = turned->GetTransform().Forward();
    const Vector3 middle(0, 0, 10);
    for (float t : {-19.0f, -10.0f, 0.0f, 7.0f, 19.0f}) {
        const Vector3 onWall = middle + along * t;
        EXPECT_FALSE(OnMesh(onWall)) << "on the turned wall, " << t << " m from its middle";
        // Half the wall's thickness plus the mesh's clearance is about 0.95 m, so 1.2 m to the
        // side is just clear of the hole.
        EXPECT_TRUE(OnMesh(onWall + across * 1.2f)) << "beside the turned wall at " << t;
        EXPECT_TRUE(Blocked(onWall - across * 2.0f, onWall + across * 2.0f)) << "across at " << t;
    }
    EXPECT_TRUE(OnMesh(middle + along * 21.2f)) << "beyond the turned wall's end";
}

class FixtureScenes : public SceneSource {
public:
    std::map<std::string, std::function<void(World&)>> scenes;
    bool HasScene(const std::string& name) const override { return scenes.contains(name); }
    // An unknown name makes at() throw; HasScene answers for a name without building anything.
    void BuildScene(World& world, const std::string& name) override { scenes.at(name)(world); }
};

struct NavSceneLoad : NavFixture {
    FixtureScenes source;

    // A mart: its floor around `center` and a customer standing on it.
    std::function<void(World&)> Mart(Vector3 center) {
        // The world passed in is not used: Floor and Agent build through the fixture, which is why
        // the function captures it.
        return [this, center](World&) {
            Floor(10, 10, center);
            Agent("Customer", center);
        };
    }

    void Load(const std::string& name) {
        // The load finishes over later frames, so frames are run until it is done, with 10 as the
        // limit.
        world.Scenes().LoadSceneAsync(name);
        FramesUntil([&] { return !world.Scenes().IsLoading(); }, 10);
    }
};

TEST_F(NavSceneLoad, EachLoadedSceneIsBakedAndItsAgentsPlacedOnItsOwnMesh) {
    world.Scenes().SetSource(&source);
    source.scenes["Map 0"] = Mart({0, 0, 0});
    // 100 m from the first mart, so the two 10 m floors share no ground and a leftover mesh would
    // show.
    source.scenes["Map 1"] = Mart({100, 0, 0});
    // Set up before the first load, so the warnings of both loads are counted.
    NavLogCapture capture;

    Load("Map 0");
    EXPECT_TRUE(Navigation().HasMesh());
    EXPECT_EQ(Navigation().AgentCount(), 1);
    EXPECT_TRUE(OnMesh({0, 0, 0}));

    Load("Map 1");
    EXPECT_FALSE(OnMesh({0, 0, 0})) << "the old mart's floor went with it";
    EXPECT_TRUE(OnMesh({100, 0, 0}));
    // Still one: the first customer left the crowd along with its scene.
    EXPECT_EQ(Navigation().AgentCount(), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0)
        << "the new customer waited for its own mesh instead of the old one";
}

}  // namespace
