/*
 * Registers an obstacle with its world's navigation while enabled.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/nav/NavMeshWorld.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    NavMeshWorld::Of(GetWorld()).Track(*this);
}

void NavMeshObstacle::OnDisable() {
    // Find, not Of: disabling must not create a navigation.
    if (NavMeshWorld* navigation = NavMeshWorld::Find(GetWorld())) {
        navigation->Untrack(*this);
    }
}

}  // namespace engine
