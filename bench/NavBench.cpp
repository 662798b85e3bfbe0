#include <benchmark/benchmark.h>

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
constexpr int AGENTS = 100;
constexpr float ARRIVED = 0.5f;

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

// One navigation step of 100 agents crossing the store, each heading for a new point when
// it arrives. The game re-applies every destination every frame, so this does too.
void BM_NavAgents100(benchmark::State& state) {
    World world;
    BuildStore(world);
    NavMeshWorld& navigation = NavMeshWorld::Of(world);
    navigation.Bake();
    const std::vector<Vector3> points = Destinations(AGENTS * 8);
    std::vector<NavMeshAgent*> agents;
    std::vector<int> next(AGENTS);
    for (int i = 0; i < AGENTS; ++i) {
        GameObject* figure = world.CreateGameObject("Customer");
        figure->GetTransform().SetPosition(points[i]);
        agents.push_back(figure->AddComponent<NavMeshAgent>());
        next[i] = AGENTS + i;
    }
    long arrivals = 0;
    for (auto _ : state) {
        for (int i = 0; i < AGENTS; ++i) {
            NavMeshAgent& agent = *agents[i];
            const Vector3& target = points[next[i] % points.size()];
            if (Vector3::Distance(agent.GetTransform().Position(), target) < ARRIVED) {
                next[i] += AGENTS;
                ++arrivals;
            }
            agent.SetDestination(points[next[i] % points.size()]);
        }
        navigation.Step(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * AGENTS);
    // Both walks should arrive about as often, or they are not doing the same work.
    state.counters["arrivals/step"] =
        benchmark::Counter(double(arrivals), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavAgents100)->Unit(benchmark::kMicrosecond);

// The same walk on a bare dtCrowd over the same mesh, with the same crowd and agent
// parameters: what our layer adds is the difference.
void BM_BareCrowd100(benchmark::State& state) {
    World world;
    BuildStore(world);
    NavMeshWorld& navigation = NavMeshWorld::Of(world);
    navigation.Bake();
    const std::vector<Vector3> points = Destinations(AGENTS * 8);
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
    std::vector<int> next(AGENTS);
    for (int i = 0; i < AGENTS; ++i) {
        const int index = crowd->addAgent(NavPoint(points[i]), &params);
        next[i] = AGENTS + i;
        request(index, points[next[i]]);
    }
    long arrivals = 0;
    for (auto _ : state) {
        for (int i = 0; i < AGENTS; ++i) {
            const dtCrowdAgent* agent = crowd->getAgent(i);
            const Vector3 target = points[next[i] % points.size()];
            if (Vector3::Distance(NavPoint::ToVector(agent->npos), target) < ARRIVED) {
                next[i] += AGENTS;
                ++arrivals;
                request(i, points[next[i] % points.size()]);
            }
        }
        crowd->update(FRAME, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * AGENTS);
    state.counters["arrivals/step"] =
        benchmark::Counter(double(arrivals), benchmark::Counter::kAvgIterations);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_BareCrowd100)->Unit(benchmark::kMicrosecond);

}  // namespace
