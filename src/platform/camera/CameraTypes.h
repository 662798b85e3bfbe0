#pragma once

namespace engine {

class TypeRegistry;

// The component types of the camera module that content may name.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
