#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"

namespace engine {

class World;
class NavMeshAgent;
class NavMeshObstacle;
class NavRuntime;

// The navigation of one world: the tiled mesh baked with Recast from the NavMeshSurface
// boxes, the carving NavMeshObstacle boxes cut into it (DetourTileCache obstacles, so an
// obstacle enabled later blocks from the next navigation update and a disabled or destroyed
// one opens the way again), and the DetourCrowd that moves the NavMeshAgents.
//
// Bakes when a scene finishes loading and on Bake(). Every frame, in SystemPhase::PreUpdate
// (before the behaviours' Update): pending carving is finished, then the agents step by the
// scaled frame time and write their objects' positions and rotations.
//
// The world owns its navigation through the system it registered; it goes away with the world.
class NavMeshWorld {
public:
    // The world's navigation, made and registered on first use.
    static NavMeshWorld& Of(World& world);
    // Null when nothing in the world has used navigation yet.
    static NavMeshWorld* Find(const World& world);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    const NavMeshBuildSettings& Settings() const { return settings; }
    void SetSettings(const NavMeshBuildSettings& value) { settings = value; }

    // Bakes from the active, enabled surfaces and carving obstacles; the enabled agents
    // rejoin the new mesh where they stand. False, with the reason in the log, when there is
    // no surface or the build failed; the world then has no mesh.
    bool Bake();
    bool HasMesh() const;
    int TileCount() const;
    int PolygonCount() const;

    bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                        int areaMask) const;
    bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                 int areaMask) const;

    // The corners of the shortest walk from the mesh point nearest `sourcePosition` to the one
    // nearest `targetPosition`, both ends included. False, with `corners` empty, when either
    // end is off the mesh or no complete path joins them.
    bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition,
                       std::vector<Vector3>& corners, int areaMask) const;

    // Brings the carving up to date with the obstacles now (the frame step does it first).
    void UpdateObstacles();
    // One navigation step of `deltaTime` game seconds; the frame calls it with the scaled
    // frame time. Public for benchmarks and tools.
    void Step(float deltaTime);

    // Agents moving on the mesh now (enabled and placed).
    int AgentCount() const;

    // Raised after every successful bake.
    Event<> onBaked;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    explicit NavMeshWorld(World& world);

    // A scene without surfaces (the splash) simply has no mesh.
    bool BakeSurfaces(bool reportNothingToBake);
    void Track(NavMeshObstacle& obstacle);
    void Untrack(NavMeshObstacle& obstacle);
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    NavRuntime& Runtime() const { return *runtime; }

    World& world;
    NavMeshBuildSettings settings;
    std::unique_ptr<NavRuntime> runtime;
};

}  // namespace engine
