#pragma once

namespace engine {

class TypeRegistry;

// The component and asset types of the animation module that content may name.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
