/*
 * Enters the concrete collider shapes and the rigid body in the type registry; the abstract
 * collider base stays out, as it cannot be made by itself.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.RegisterComponent<BoxCollider>();
    registry.RegisterComponent<SphereCollider>();
    registry.RegisterComponent<CapsuleCollider>();
    registry.RegisterComponent<Rigidbody>();
}

}  // namespace engine
