#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavObstacleCarver.h"
#include "platform/nav/NavTileMesh.h"

class dtCrowd;

namespace engine {

class NavFloorGeometry;
class NavMeshAgent;

// What the navigation of one world runs on: the baked mesh, the crowd on it, the tracked
// obstacles and the enabled agents (placed on the mesh or waiting for one).
class NavRuntime {
public:
    NavRuntime();
    ~NavRuntime();
    NavRuntime(const NavRuntime&) = delete;
    NavRuntime& operator=(const NavRuntime&) = delete;

    // Replaces the mesh and the crowd; the agents are placed anew and keep their destinations.
    bool Bake(const NavFloorGeometry& floor, const NavMeshBuildSettings& settings,
              std::string& error);
    // No mesh: agents wait off it until the next bake.
    void Clear();
    void UpdateObstacles();
    void Step(float deltaTime);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    NavObstacleCarver& Obstacles() { return obstacles; }

    NavTileMesh* Mesh() const { return mesh.get(); }
    dtCrowd* Crowd() const { return crowd; }
    // The settings of the mesh in use.
    const NavMeshBuildSettings& Settings() const { return bakedSettings; }
    int PlacedAgentCount() const;

    // The crowd set-up shared by our agents and the benchmark's bare crowd.
    static bool SetUpCrowd(dtCrowd& crowd, const NavTileMesh& mesh,
                           const NavMeshBuildSettings& settings);

    // Leaves the agent in this crowd slot out of the next crowd update: it keeps its place,
    // its path and its body (walkers still see it, steer round it and are pushed off it), but
    // nothing is planned, steered or moved for it.
    void HoldStill(int crowdIndex);
    // Takes the held agent back into this update: a walker has run into it.
    void LetGo(int crowdIndex);

private:
    void DropCrowd();
    void ReleaseHeld();

    std::unique_ptr<NavTileMesh> mesh;
    dtCrowd* crowd = nullptr;
    NavObstacleCarver obstacles;
    std::vector<NavMeshAgent*> agents;
    // Slots held still in the current step (some may have been let go since); the capacity
    // stays between steps.
    std::vector<int> heldSlots;
    NavMeshBuildSettings bakedSettings;
};

}  // namespace engine
