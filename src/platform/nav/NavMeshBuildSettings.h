#pragma once

#include <string>

namespace engine {

// How NavMeshWorld bakes the mesh and sizes the crowd. Distances in metres, angles in degrees.
// Changes apply at the next Bake.
struct NavMeshBuildSettings {
    // The mesh is shrunk by this much from walls and obstacles, so agents of up to this radius
    // keep clear of them; wider agents only avoid each other by their own radius.
    float agentRadius = 0.4f;     // [Limit: >= 0]
    float agentHeight = 2.0f;     // [Limit: > 0] obstacles lower than this above the floor block
    float agentMaxClimb = 0.3f;   // [Limit: >= 0] steps up to this height stay walkable
    float agentMaxSlope = 45.0f;  // [Limit: 0 <= value < 90]

    // Voxel size of the bake: the mesh follows boxes to about one cell.
    float cellSize = 0.1f;     // [Limit: > 0]
    float cellHeight = 0.05f;  // [Limit: > 0]
    // Cells along a tile's side. An obstacle change re-carves only the tiles it touches.
    int tileSize = 64;  // [Limit: 16..255]

    int maxObstacles = 1024;      // carved boxes at once (an obstacle may take several)
    int maxAgents = 256;          // agents on the mesh at once
    float maxAgentRadius = 1.0f;  // the widest agent the crowd's neighbour grid expects

    // Agents join the mesh, and destinations are accepted, within this distance of it
    // (horizontally; vertically up to the agent height).
    float placementDistance = 2.0f;
    // A carving obstacle re-carves when a corner of its box moves further than this.
    float obstacleMoveThreshold = 0.1f;

    // Empty when every value is within its limits, else what is wrong, naming the field.
    std::string Problem() const;
};

}  // namespace engine
