/*
 * Converts between world and screen points for a camera and keeps the list from which Main picks.
 * OnEnable and OnDisable maintain that list. Both conversions pass through the camera's local
 * space and through coordinates from -1 to 1 across the view, scaled by HalfExtent, so a change to
 * one must be mirrored in the other.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Enabled cameras of every world, in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Keeps a point on the camera's own plane finite instead of dividing by zero.
constexpr float MIN_DEPTH = 1e-6f;

}  // namespace

Camera* Camera::Main() {
    const World* world = World::CurrentOrNull();
    for (const Ref<Camera>& entry : EnabledCameras()) {
        Camera* camera = entry.Get();
        if (camera && &camera->GetWorld() == world && camera->CompareTag(MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(),
                  [this](const Ref<Camera>& entry) { return !entry || entry.Raw() == this; });
}

float Camera::Aspect() const {
    const int height = Screen::Height();
    // A screen without height counts as square, which avoids a division by zero.
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

Vector2 Camera::HalfExtent() const {
    // The perspective value holds at depth 1 and is multiplied by depth later: 90 degrees gives
    // tan 45 = 1.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& own = GetTransform();
    const Vector3 local = Quaternion::Inverse(own.Rotation()) * (world - own.Position());
    const Vector2 half = HalfExtent();
    float depth = 1.0f;
    if (!orthographic) {
        // copysign keeps the sign, so a point just behind the camera is not treated as in front.
        depth = std::fabs(local.z) < MIN_DEPTH ? std::copysign(MIN_DEPTH, local.z) : local.z;
    }
    // With half.y 1 and depth 2, local.y 1 gives 0.5, which is pixel height 75 on a screen 100
    // high.
    const float ndcX = local.x / (half.x * depth);
    const float ndcY = local.y / (half.y * depth);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 half = HalfExtent();
    const float ndcX = screen.x / static_cast<float>(std::max(Screen::Width(), 1)) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(std::max(Screen::Height(), 1)) * 2.0f - 1.0f;
    const float spread = orthographic ? 1.0f : screen.z;
    const Vector3 local{ndcX * half.x * spread, ndcY * half.y * spread, screen.z};
    const Transform& own = GetTransform();
    return own.Position() + own.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    const Transform& own = GetTransform();
    // Perspective rays fan out from the camera's position; orthographic ones run parallel to its
    // forward axis.
    return {onNear, orthographic ? own.Forward() : onNear - own.Position()};
}

}  // namespace engine
