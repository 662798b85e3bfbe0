#pragma once

namespace engine {

class TypeRegistry;

// The component types of the navigation module that content may name.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace engine
