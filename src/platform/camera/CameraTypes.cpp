/*
 * Registers the camera, virtual camera and brain components with the type registry; a further
 * component type needs its own line here.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Camera>();
    registry.RegisterComponent<VirtualCamera>();
    registry.RegisterComponent<CameraBrain>();
}

}  // namespace engine
