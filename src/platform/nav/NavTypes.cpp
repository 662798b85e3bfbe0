/*
 * Hands the navigation component classes to the given registry one after another and keeps no
 * state of its own.
 */
#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& registry) {
    registry.RegisterComponent<NavMeshObstacle>();
    registry.RegisterComponent<NavMeshSurface>();
    registry.RegisterComponent<NavMeshAgent>();
}

}  // namespace engine
