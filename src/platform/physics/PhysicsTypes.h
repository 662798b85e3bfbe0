#pragma once

namespace engine {

class TypeRegistry;

// The component types of the physics module that content may name.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
