/*
 * Builds the matrix that takes world points to clip space, from a camera's placement and lens or
 * from a fixed default view. Of chooses the projection and multiplies it by the view matrix, so a
 * point is first moved into camera space and then projected. Both projections put the near plane
 * at depth -1 and the far plane at 1.
 */
#include "platform/render/CameraView.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

namespace engine {

CameraView CameraView::OfMainCamera(float aspect) {
    const Camera* main = Camera::Main();
    return main ? Of(*main, aspect) : Default(aspect);
}

CameraView CameraView::Of(const Camera& camera, float aspect) {
    const Transform& transform = camera.GetTransform();
    const Matrix4 projection =
        camera.Orthographic()
            ? Orthographic(camera.OrthographicSize(), aspect, camera.NearClip(), camera.FarClip())
            : Perspective(camera.FieldOfView(), aspect, camera.NearClip(), camera.FarClip());
    return {projection * View(transform.Position(), transform.Rotation()), transform.Position()};
}

CameraView CameraView::Default(float aspect) {
    // The direction from the default position to the origin is the position negated, here (0, -10,
    // 10).
    const Quaternion rotation = Quaternion::LookRotation(-DEFAULT_POSITION);
    return {Perspective(DEFAULT_FIELD_OF_VIEW, aspect, DEFAULT_NEAR, DEFAULT_FAR) *
                View(DEFAULT_POSITION, rotation),
            DEFAULT_POSITION};
}

// Undoes the camera's placement: the right-hand factor acts first and moves the eye to the origin,
// then the inverse rotation lines the axes up.
Matrix4 CameraView::View(Vector3 position, Quaternion rotation) {
    const Quaternion inverse = Quaternion::Inverse(rotation);
    return Matrix4::TRS(Vector3::Zero(), inverse, Vector3::One()) *
           Matrix4::TRS(-position, Quaternion::Identity(), Vector3::One());
}

Matrix4 CameraView::Perspective(float fieldOfViewDegrees, float aspect, float nearClip,
                                float farClip) {
    const float halfHeight = std::tan(fieldOfViewDegrees * 0.5f * Mathf::Deg2Rad);
    Matrix4 projection;
    projection.At(0, 0) = 1.0f / (halfHeight * aspect);
    projection.At(1, 1) = 1.0f / halfHeight;
    // Depth is +z in front of the camera, so w takes z as it is.
    projection.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1.
    projection.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    projection.At(3, 2) = 1.0f;
    return projection;
}

Matrix4 CameraView::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    Matrix4 projection;
    // With a half height of 5 and an aspect of 2, x = 10 lands on the right edge at 1.
    projection.At(0, 0) = 1.0f / (halfHeight * aspect);
    projection.At(1, 1) = 1.0f / halfHeight;
    projection.At(2, 2) = 2.0f / (farClip - nearClip);
    projection.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    projection.At(3, 3) = 1.0f;
    return projection;
}

}  // namespace engine
