#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgentDriver.h"
#include "platform/nav/NavCarveBox.h"
#include "platform/nav/NavFloorGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/NavPoint.h"
#include "platform/nav/NavRuntime.h"
#include "platform/nav/NavTileMesh.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float ARRIVED = 0.5f;
// Destinations per agent: each walks through its own share of points, in turns.
constexpr int LEGS = 8;

struct Box {
    Vector3 center;  // on the floor
    Vector3 size;
};

// A 40 x 30 m store: four rows of four shelves, two machines, the cashier desk and a
// partition wall: 20 obstacles.
std::vector<Box> StoreObstacles() {
    std::vector<Box> boxes;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            boxes.push_back({{-12.0f + 7.0f * float(column), 0, -9.0f + 5.0f * float(row)},
                             {4.0f, 2.0f, 1.0f}});
        }
    }
    boxes.push_back({{15, 0, 10}, {2, 1.5f, 2}});
    boxes.push_back({{15, 0, 5}, {2, 1.5f, 2}});
    boxes.push_back({{-15, 0, 11}, {3, 1, 1}});
    boxes.push_back({{0, 0, 12}, {10, 3, 0.3f}});
    return boxes;
}

void BuildStore(World& world) {
    auto* floor = world.CreateGameObject("Floor")->AddComponent<NavMeshSurface>();
    floor->SetCenter({0, -0.1f, 0});
    floor->SetSize({40, 0.2f, 30});
    for (const Box& box : StoreObstacles()) {
        GameObject* object = world.CreateGameObject("Shelf");
        object->GetTransform().SetPosition({box.center.x, box.size.y * 0.5f, box.center.z});
        object->AddComponent<NavMeshObstacle>()->SetSize(box.size);
    }
}

// Points spread over the store's walkable floor, the same for every run.
std::vector<Vector3> Destinations(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-19, 19);
    std::uniform_real_distribution<float> z(-14, 14);
    std::vector<Vector3> points;
    while (static_cast<int>(points.size()) < count) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({x(random), 0, z(random)}, hit, 1.0f)) {
            points.push_back(hit.position);
        }
    }
    return points;
}

// Where each of `count` walkers heads: through its own share of the points in turns, standing
// `pauseFrames` at each (a customer picking goods off a shelf) before going on.
class StoreWalk {
public:
    // With a pause, the walkers start standing at their first points for staggered times, so
    // that the mix of standing and walking is steady from the first step.
    StoreWalk(int count, int pauseFrames)
        : points(Destinations(count * LEGS)), next(count), standing(count, 0), pause(pauseFrames) {
        for (int i = 0; i < count; ++i) {
            next[i] = pause > 0 ? i : count + i;
            standing[i] = pause * i / count;
        }
    }

    Vector3 Start(int walker) const { return points[walker]; }
    Vector3 Target(int walker) const { return points[next[walker] % points.size()]; }

    // One frame of a walker standing at `position`: true when it sets off for a new target.
    bool Advance(int walker, Vector3 position) {
        if (standing[walker] > 0) {
            ++standingFrames;
            if (--standing[walker] > 0) {
                return false;
            }
            next[walker] += static_cast<int>(next.size());
            return true;
        }
        if (Vector3::Distance(position, Target(walker)) >= ARRIVED) {
            return false;
        }
        ++arrivals;
        standing[walker] = pause;
        if (pause > 0) {
            return false;
        }
        next[walker] += static_cast<int>(next.size());
        return true;
    }

    // Both walks should arrive, and stand, about as often, or they are not doing the same work.
    void Report(benchmark::State& state) const {
        const double steps = double(state.iterations());
        state.counters["arrivals/step"] = steps > 0 ? double(arrivals) / steps : 0.0;
        state.counters["standing"] =
            steps > 0 ? double(standingFrames) / (steps * double(next.size())) : 0.0;
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(next.size()));
    }

private:
    std::vector<Vector3> points;
    std::vector<int> next;
    std::vector<int> standing;  // frames left at the current point
    int pause;
    long arrivals = 0;
    long standingFrames = 0;
};

void BM_NavBakeStore(benchmark::State& state) {
    World world;
    BuildStore(world);
    NavMeshWorld& navigation = NavMeshWorld::Of(world);
    for (auto _ : state) {
        benchmark::DoNotOptimize(navigation.Bake());
    }
    state.counters["tiles"] = navigation.TileCount();
    state.counters["polygons"] = navigation.PolygonCount();
}
BENCHMARK(BM_NavBakeStore)->Unit(benchmark::kMillisecond);

// A purchase reveals a shelf, and a later one removes it: the re-carve of its tiles.
void BM_NavRevealAndRemoveShelf(benchmark::State& state) {
    World world;
    BuildStore(world);
    NavMeshWorld& navigation = NavMeshWorld::Of(world);
    navigation.Bake();
    GameObject* shelf = world.FindByPath("Shelf");
    for (auto _ : state) {
        shelf->SetActive(false);
        navigation.UpdateObstacles();
        shelf->SetActive(true);
        navigation.UpdateObstacles();
    }
}
BENCHMARK(BM_NavRevealAndRemoveShelf)->Unit(benchmark::kMicrosecond);

// One navigation step of `count` agents crossing the store, each heading for a new point when
// it has arrived (and stood there). The game re-applies every destination every frame, so
// this does too.
void OurAgentsWalk(benchmark::State& state, int count, int pauseFrames) {
    World world;
    BuildStore(world);
    NavMeshWorld& navigation = NavMeshWorld::Of(world);
    navigation.Bake();
    StoreWalk walk(count, pauseFrames);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject* figure = world.CreateGameObject("Customer");
        figure->GetTransform().SetPosition(walk.Start(i));
        agents.push_back(figure->AddComponent<NavMeshAgent>());
    }
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            NavMeshAgent& agent = *agents[i];
            walk.Advance(i, agent.GetTransform().Position());
            agent.SetDestination(walk.Target(i));
        }
        navigation.Step(FRAME);
    }
    walk.Report(state);
}

// The same walk on a bare dtCrowd over the same mesh, with the same crowd and agent
// parameters: what our layer adds, or saves, is the difference.
void BareCrowdWalk(benchmark::State& state, int count, int pauseFrames) {
    World world;
    BuildStore(world);
    NavMeshWorld& navigation = NavMeshWorld::Of(world);
    navigation.Bake();
    StoreWalk walk(count, pauseFrames);
    const NavMeshBuildSettings settings = navigation.Settings();

    NavFloorGeometry floor;
    for (NavMeshSurface* surface : world.FindObjectsOfType<NavMeshSurface>()) {
        floor.AddBox(surface->GetTransform(), surface->Center(), surface->Size());
    }
    std::vector<NavCarveBox> carved;
    for (const Box& box : StoreObstacles()) {
        const float top = box.size.y;
        const float bottom = -settings.agentHeight;
        carved.push_back({{box.center.x, (top + bottom) * 0.5f, box.center.z},
                          {box.size.x * 0.5f + settings.agentRadius, (top - bottom) * 0.5f,
                           box.size.z * 0.5f + settings.agentRadius},
                          0.0f});
    }
    NavTileMesh mesh;
    std::vector<std::vector<NavTileMesh::ObstacleRef>> refs;
    std::string error;
    if (!mesh.Build(floor, carved, refs, settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    dtCrowd* crowd = dtAllocCrowd();
    NavRuntime::SetUpCrowd(*crowd, mesh, settings);
    GameObject* prototype = world.CreateGameObject("Prototype");
    prototype->SetActive(false);
    dtCrowdAgentParams params;
    NavAgentDriver::FillParams(*prototype->AddComponent<NavMeshAgent>(), params);

    const dtQueryFilter* filter = crowd->getFilter(0);
    const float extents[3] = {2, 2, 2};
    const auto request = [&](int index, Vector3 target) {
        dtPolyRef ref = 0;
        NavPoint nearest(target);
        mesh.Query()->findNearestPoly(NavPoint(target), extents, filter, &ref, nearest);
        crowd->requestMoveTarget(index, ref, nearest);
    };
    for (int i = 0; i < count; ++i) {
        const int index = crowd->addAgent(NavPoint(walk.Start(i)), &params);
        request(index, walk.Target(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            if (walk.Advance(i, NavPoint::ToVector(crowd->getAgent(i)->npos))) {
                request(i, walk.Target(i));
            }
        }
        crowd->update(FRAME, nullptr);
    }
    walk.Report(state);
    dtFreeCrowd(crowd);
}

void BM_NavAgents100(benchmark::State& state) {
    OurAgentsWalk(state, 100, 0);
}
BENCHMARK(BM_NavAgents100)->Unit(benchmark::kMicrosecond);

void BM_BareCrowd100(benchmark::State& state) {
    BareCrowdWalk(state, 100, 0);
}
BENCHMARK(BM_BareCrowd100)->Unit(benchmark::kMicrosecond);

// A mart full of customers, who stand a while at each shelf and in the desk line before going
// on: about 70 % of them stand at any moment, as in the game. Our agents against bare Detour,
// side by side in one run.
constexpr int SHOPPING_FRAMES = 30 * 60;
// Both walks time the same minute of it, so that they stand and walk alike.
constexpr int SHOPPING_STEPS = 60 * 60;

void BM_NavAgents200(benchmark::State& state) {
    OurAgentsWalk(state, 200, SHOPPING_FRAMES);
}
BENCHMARK(BM_NavAgents200)->Iterations(SHOPPING_STEPS)->Unit(benchmark::kMicrosecond);

void BM_BareCrowd200(benchmark::State& state) {
    BareCrowdWalk(state, 200, SHOPPING_FRAMES);
}
BENCHMARK(BM_BareCrowd200)->Iterations(SHOPPING_STEPS)->Unit(benchmark::kMicrosecond);

}  // namespace
