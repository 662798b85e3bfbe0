#pragma once

namespace engine {

class TypeRegistry;

// The component and asset types of the UI module that content may name.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
