/*
 * Keeps one navigation per world and answers queries on its baked mesh. Of creates it on first use
 * and ties it to the world as a PreUpdate system; from then on scene loads bake the enabled
 * surfaces and scene unloads clear the runtime. Agents and obstacles join and leave through here,
 * while the mesh and the simulation sit behind NavRuntime. The queries share a pattern: reject
 * non-finite input, snap to the nearest polygon, then work from its reference, where 0 means none
 * was found.
 */
#include "platform/nav/NavMeshWorld.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgentDriver.h"
#include "platform/nav/NavFloorGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavPoint.h"
#include "platform/nav/NavRuntime.h"

namespace engine {

namespace {

constexpr int MAX_RAY_POLYGONS = 256;
constexpr int MAX_PATH_POLYGONS = 512;
constexpr int MAX_PATH_CORNERS = 128;

// Live navigations, one per world. A world's navigation removes itself when the world
// destroys it, so a new world at the same address gets a new one.
std::vector<NavMeshWorld*>& Registry() {
    static std::vector<NavMeshWorld*> navigations;
    return navigations;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Detour polygon flags are 16 bits wide, and a polygon passes when it shares a bit with the mask.
// ALL_AREAS (-1) becomes 0xffff and accepts any flagged polygon, 1 accepts the walkable area, and
// 0 accepts nothing.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return filter;
}

int FlagsOf(const dtNavMesh& mesh, dtPolyRef ref) {
    unsigned short flags = 0;
    mesh.getPolyFlags(ref, &flags);
    return flags;
}

// Puts the point at the polygon's height. When Detour has no height for it there, the point keeps
// its own y.
Vector3 OnSurface(const dtNavMeshQuery& query, dtPolyRef ref, Vector3 point) {
    float height = point.y;
    if (dtStatusSucceed(query.getPolyHeight(ref, NavPoint(point), &height))) {
        point.y = height;
    }
    return point;
}

}  // namespace

NavMeshWorld& NavMeshWorld::Of(World& world) {
    if (NavMeshWorld* found = Find(world)) {
        return *found;
    }
    auto navigation = std::shared_ptr<NavMeshWorld>(new NavMeshWorld(world));
    World* owner = &world;
    // The closure's copy of the shared pointer keeps the navigation alive after this function
    // returns, so its lifetime is that of the system in the world.
    world.AddSystem(SystemPhase::PreUpdate, [navigation, owner] {
        navigation->Step(static_cast<float>(owner->Clock().deltaTime));
    });
    return *navigation;
}

NavMeshWorld* NavMeshWorld::Find(const World& world) {
    for (NavMeshWorld* navigation : Registry()) {
        if (&navigation->world == &world) {
            return navigation;
        }
    }
    return nullptr;
}

NavMeshWorld::NavMeshWorld(World& world) : world(world), runtime(std::make_unique<NavRuntime>()) {
    Registry().push_back(this);
    // A scene without surfaces is normal on load, so only an explicit Bake warns about it.
    world.Scenes().sceneLoaded.AddListener(this, [this](const Scene&) { BakeSurfaces(false); });
    // Agents of the next scene wake before it has a mesh; they must not be placed on this one.
    world.Scenes().sceneUnloaded.AddListener(this, [this](const Scene&) { runtime->Clear(); });
}

// Both listeners capture `this` and must go before it does. The world's scenes must therefore
// still exist when its systems are destroyed.
NavMeshWorld::~NavMeshWorld() {
    world.Scenes().sceneLoaded.RemoveListener(this);
    world.Scenes().sceneUnloaded.RemoveListener(this);
    std::erase(Registry(), this);
}

bool NavMeshWorld::Bake() {
    return BakeSurfaces(true);
}

bool NavMeshWorld::BakeSurfaces(bool reportNothingToBake) {
    NavFloorGeometry floor;
    for (NavMeshSurface* surface : world.FindObjectsOfType<NavMeshSurface>()) {
        if (surface->Enabled()) {
            floor.AddBox(surface->GetTransform(), surface->Center(), surface->Size());
        }
    }
    // The old mesh is dropped even though nothing replaces it, so agents cannot walk on a floor
    // that is gone.
    if (floor.Empty()) {
        runtime->Clear();
        if (reportNothingToBake) {
            Debug::LogWarning("Navigation: nothing to bake, no active NavMeshSurface");
        }
        return false;
    }
    std::string problem = settings.Problem();
    // The bake runs only if the settings passed, and it writes its own reason into the same
    // string, so the error below covers both cases.
    if (problem.empty() && runtime->Bake(floor, settings, problem)) {
        onBaked.Invoke();
        return true;
    }
    runtime->Clear();
    Debug::LogError(fmt::format("Navigation: the bake failed: {}", problem));
    return false;
}

bool NavMeshWorld::HasMesh() const {
    return runtime->Mesh() != nullptr;
}

int NavMeshWorld::TileCount() const {
    return runtime->Mesh() ? runtime->Mesh()->TileCount() : 0;
}

int NavMeshWorld::PolygonCount() const {
    return runtime->Mesh() ? runtime->Mesh()->PolygonCount() : 0;
}

bool NavMeshWorld::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                                  int areaMask) const {
    constexpr float INF = std::numeric_limits<float>::infinity();
    // The miss is filled in first, so each early return leaves infinite values behind.
    hit = NavMeshHit{};
    hit.position = Vector3(INF, INF, INF);
    hit.distance = INF;
    const NavTileMesh* mesh = runtime->Mesh();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!mesh || !(maxDistance > 0.0f) || !Finite(sourcePosition)) {
        return false;
    }
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef ref = 0;
    NavPoint nearest(sourcePosition);
    mesh->Query()->findNearestPoly(NavPoint(sourcePosition),
                                   NavPoint(Vector3(maxDistance, maxDistance, maxDistance)),
                                   &filter, &ref, nearest);
    const Vector3 point = NavPoint::ToVector(nearest);
    // With maxDistance 1, a point 0.8 away in both x and z is inside the box but about 1.13 away,
    // so it counts as a miss.
    const float distance = Vector3::Distance(point, sourcePosition);
    // Detour searches a box; the engines answer within a sphere.
    if (!ref || distance > maxDistance) {
        return false;
    }
    hit.position = point;
    hit.distance = distance;
    hit.mask = FlagsOf(*mesh->Mesh(), ref);
    hit.hit = true;
    return true;
}

bool NavMeshWorld::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                           int areaMask) const {
    hit = NavMeshHit{};
    // Off the mesh the ray is blocked where it starts.
    hit.position = sourcePosition;
    // Blocked is the preset answer; only a ray that reaches its target sets this back to false.
    hit.hit = true;
    const NavTileMesh* mesh = runtime->Mesh();
    if (!mesh || !Finite(sourcePosition) || !Finite(targetPosition)) {
        return true;
    }
    const dtNavMeshQuery& query = *mesh->Query();
    // The runtime's settings, not the member `settings`, which may have been edited since the
    // bake.
    const NavMeshBuildSettings& baked = runtime->Settings();
    const dtQueryFilter filter = FilterFor(areaMask);
    const Vector3 extents(baked.placementDistance, baked.agentHeight, baked.placementDistance);
    dtPolyRef startRef = 0;
    NavPoint start(sourcePosition);
    query.findNearestPoly(NavPoint(sourcePosition), NavPoint(extents), &filter, &startRef, start);
    if (!startRef) {
        return true;
    }
    const Vector3 from = NavPoint::ToVector(start);
    // From here on a blocked answer lies on the mesh, at the snapped start instead of the raw
    // source.
    hit.position = from;
    float t = 0.0f;
    NavPoint normal(Vector3::Zero());
    dtPolyRef visited[MAX_RAY_POLYGONS];
    int visitedCount = 0;
    if (dtStatusFailed(query.raycast(startRef, start, NavPoint(targetPosition), &filter, &t, normal,
                                     visited, &visitedCount, MAX_RAY_POLYGONS)) ||
        visitedCount == 0) {
        return true;
    }
    const dtPolyRef last = visited[visitedCount - 1];
    // Detour reports FLT_MAX when no edge stopped the ray. Otherwise t is the fraction covered:
    // from x = 2 towards x = 10 with t = 0.25, the ray stops at x = 4.
    if (t == FLT_MAX) {
        hit.position = OnSurface(query, last, targetPosition);
        hit.distance = Vector3::Distance(from, hit.position);
        hit.mask = FlagsOf(*mesh->Mesh(), last);
        hit.hit = false;
        return false;
    }
    // The ray runs in the horizontal plane, so the interpolated height is only a first value that
    // OnSurface corrects. The mask stays 0, which marks a stop at an edge.
    hit.position = OnSurface(query, last, from + (targetPosition - from) * t);
    hit.normal = NavPoint::ToVector(normal);
    hit.distance = Vector3::Distance(from, hit.position);
    return true;
}

bool NavMeshWorld::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition,
                                 std::vector<Vector3>& corners, int areaMask) const {
    corners.clear();
    const NavTileMesh* mesh = runtime->Mesh();
    if (!mesh || !Finite(sourcePosition) || !Finite(targetPosition)) {
        return false;
    }
    const dtNavMeshQuery& query = *mesh->Query();
    const NavMeshBuildSettings& baked = runtime->Settings();
    const dtQueryFilter filter = FilterFor(areaMask);
    const NavPoint extents(
        Vector3(baked.placementDistance, baked.agentHeight, baked.placementDistance));
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    NavPoint start(sourcePosition);
    NavPoint end(targetPosition);
    query.findNearestPoly(NavPoint(sourcePosition), extents, &filter, &startRef, start);
    query.findNearestPoly(NavPoint(targetPosition), extents, &filter, &endRef, end);
    if (!startRef || !endRef) {
        return false;
    }
    dtPolyRef polygons[MAX_PATH_POLYGONS];
    int polygonCount = 0;
    // Detour also succeeds with a partial path that ends at the reachable polygon closest to the
    // goal, or one cut off at the buffer size. Only a path whose last polygon is endRef counts as
    // complete.
    if (dtStatusFailed(query.findPath(startRef, endRef, start, end, &filter, polygons,
                                      &polygonCount, MAX_PATH_POLYGONS)) ||
        polygonCount == 0 || polygons[polygonCount - 1] != endRef) {
        return false;
    }
    float points[MAX_PATH_CORNERS * 3];
    int cornerCount = 0;
    // Pulls the polygon corridor taut into corner points, stored as three floats each: corner 2 is
    // at points[6] to points[8].
    if (dtStatusFailed(query.findStraightPath(start, end, polygons, polygonCount, points, nullptr,
                                              nullptr, &cornerCount, MAX_PATH_CORNERS))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    }
    return !corners.empty();
}

void NavMeshWorld::UpdateObstacles() {
    runtime->UpdateObstacles();
}

void NavMeshWorld::Step(float deltaTime) {
    runtime->Step(deltaTime);
}

int NavMeshWorld::AgentCount() const {
    return runtime->PlacedAgentCount();
}

void NavMeshWorld::Track(NavMeshObstacle& obstacle) {
    runtime->Obstacles().Track(obstacle);
}

void NavMeshWorld::Untrack(NavMeshObstacle& obstacle) {
    // The mesh is null while nothing is baked, so Untrack must accept that.
    runtime->Obstacles().Untrack(obstacle, runtime->Mesh());
}

void NavMeshWorld::Join(NavMeshAgent& agent) {
    runtime->AddAgent(agent);
}

void NavMeshWorld::Leave(NavMeshAgent& agent) {
    runtime->RemoveAgent(agent);
    // The destination is forgotten as well, so an agent that is enabled again starts without one.
    NavAgentDriver::ForgetPath(agent);
}

}  // namespace engine
