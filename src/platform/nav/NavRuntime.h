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

private:
    void DropCrowd();

    std::unique_ptr<NavTileMesh> mesh;
    dtCrowd* crowd = nullptr;
    NavObstacleCarver obstacles;
    std::vector<NavMeshAgent*> agents;
    NavMeshBuildSettings bakedSettings;
};

}  // namespace engine
