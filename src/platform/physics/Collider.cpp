/*
 * Brings a collider into its world's physics on enable, creating that physics if needed, and takes
 * it out on disable.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    // Find rather than Of, so that leaving never creates a physics world.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
        physics->Remove(*this);
    }
}

}  // namespace engine
