#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"

namespace engine {

class Camera;

// Where a frame is seen from, as the matrices GL needs. The projection agrees with
// Camera::WorldToScreenPoint: the camera looks along its +z, x to the right and y up, so a point
// lands on the pixel that function names.
struct CameraView {
    // Without a main camera: from behind and above, looking down at the origin.
    static constexpr Vector3 DEFAULT_POSITION{0.0f, 10.0f, -10.0f};
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float DEFAULT_NEAR = 0.3f;
    static constexpr float DEFAULT_FAR = 1000.0f;

    Matrix4 viewProjection;
    Vector3 eye;

    // The main camera of the current world, or the default view; `aspect` is width over height.
    static CameraView OfMainCamera(float aspect);
    static CameraView Of(const Camera& camera, float aspect);
    static CameraView Default(float aspect);

    static Matrix4 View(Vector3 position, Quaternion rotation);
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip,
                               float farClip);
    static Matrix4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
};

}  // namespace engine
