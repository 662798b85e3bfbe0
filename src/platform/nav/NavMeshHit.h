#pragma once

#include "platform/core/Vector3.h"

namespace engine {

// What a navigation query found: the point on the mesh, how far it lies from the query
// point (SamplePosition) or from the ray's start (Raycast), and the area flags of the polygon
// there (0 where a ray stopped at an edge). `normal` is the edge's normal where a ray stopped.
// A SamplePosition that finds nothing leaves position and distance infinite, so a caller that
// does not check cannot send an agent to the origin by mistake.
struct NavMeshHit {
    Vector3 position = Vector3::Zero();
    Vector3 normal = Vector3::Zero();
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

}  // namespace engine
