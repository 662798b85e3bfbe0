#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshObstacle.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& registry) {
    registry.RegisterComponent<NavMeshObstacle>();
}

}  // namespace engine
