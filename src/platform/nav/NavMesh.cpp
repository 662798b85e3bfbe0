/*
 * Forwards the static navigation queries to the navigation of the current world. Each call looks
 * that navigation up afresh, so no pointer outlives a change of world. Without a world or
 * navigation, every query gives the answer NavMeshWorld gives when it has no mesh.
 */
#include "platform/nav/NavMesh.h"

#include <limits>

#include "platform/core/World.h"
#include "platform/nav/NavMeshWorld.h"

namespace engine {

namespace {

// Uses Find rather than Of, so a mere query does not create a navigation.
const NavMeshWorld* CurrentNavigation() {
    const World* world = World::CurrentOrNull();
    return world ? NavMeshWorld::Find(*world) : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    if (const NavMeshWorld* navigation = CurrentNavigation()) {
        return navigation->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
    }
    constexpr float INF = std::numeric_limits<float>::infinity();
    hit = NavMeshHit{};
    hit.position = Vector3(INF, INF, INF);
    hit.distance = INF;
    return false;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                      int areaMask) {
    if (const NavMeshWorld* navigation = CurrentNavigation()) {
        return navigation->Raycast(sourcePosition, targetPosition, hit, areaMask);
    }
    // Blocked at the source, so a caller that only tests the result does not take the way as
    // clear.
    hit = NavMeshHit{};
    hit.position = sourcePosition;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition,
                            std::vector<Vector3>& corners, int areaMask) {
    if (const NavMeshWorld* navigation = CurrentNavigation()) {
        return navigation->CalculatePath(sourcePosition, targetPosition, corners, areaMask);
    }
    // Cleared so that corners from an earlier query cannot pass for this one's path.
    corners.clear();
    return false;
}

}  // namespace engine
