#pragma once

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshHit.h"

namespace engine {

// Queries on the current world's baked navigation mesh (NavMeshWorld). With no mesh baked
// they find nothing.
class NavMesh {
public:
    static constexpr int ALL_AREAS = -1;
    // The only area the bake produces: every walkable polygon carries the flag 1 << WALKABLE_AREA.
    static constexpr int WALKABLE_AREA = 0;

    // True when a mesh point lies within maxDistance of `sourcePosition` (the nearest one).
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = ALL_AREAS);
    // Traces along the mesh surface from the mesh point under `sourcePosition` towards
    // `targetPosition` (its height is ignored). True when the ray stopped before the target;
    // `hit` is then the stopping point. Also true, with hit at the source, when the source is
    // off the mesh.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                        int areaMask = ALL_AREAS);
    // The corners of the shortest walk between the mesh points nearest the two positions,
    // both ends included; false and empty when no complete path joins them.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition,
                              std::vector<Vector3>& corners, int areaMask = ALL_AREAS);
};

}  // namespace engine
