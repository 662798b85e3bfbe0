#pragma once

namespace engine {

class TypeRegistry;

// The component and asset types of the rendering module that content may name.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
