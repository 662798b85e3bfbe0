/*
 * Enters the object in the world's body list on Awake and takes it out on OnDestroy.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::Awake() {
    PhysicsWorld::Of(GetWorld()).AddBody(GetGameObject());
}

void Rigidbody::OnDestroy() {
    // Find, unlike Of, never makes the physics during teardown.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
        physics->RemoveBody(GetGameObject());
    }
}

}  // namespace engine
