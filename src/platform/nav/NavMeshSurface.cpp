/*
 * Creates the world's navigation, if missing, when a surface wakes.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/NavMeshWorld.h"

namespace engine {

void NavMeshSurface::Awake() {
    NavMeshWorld::Of(GetWorld());
}

}  // namespace engine
