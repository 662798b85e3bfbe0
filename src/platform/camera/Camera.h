#pragma once

#include <string_view>

#include "platform/camera/Ray.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace engine {

// The real camera the mart is drawn through. Screen points are in pixels of the screen
// (Screen::Width() x Screen::Height()) with the origin at the lower-left corner; their z is
// the distance in world units in front of the camera, along its forward axis. The view is
// taken from the object's world position and rotation; its scale is not used.
class Camera final : public Behaviour {
public:
    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera of the current world on an active object tagged
    // "MainCamera", in the order they were enabled; null when there is none.
    static Camera* Main();

    // Vertical, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Half the view's height in world units, when orthographic.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float NearClip() const { return nearClip; }
    void SetNearClip(float value) { nearClip = value; }
    float FarClip() const { return farClip; }
    void SetFarClip(float value) { farClip = value; }
    // Width over height of the screen.
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("fieldOfView", &Camera::fieldOfView);
        r.Field("orthographic", &Camera::orthographic);
        r.Field("orthographicSize", &Camera::orthographicSize);
        r.Field("nearClip", &Camera::nearClip);
        r.Field("farClip", &Camera::farClip);
    }

private:
    // Half extents of the view at one unit in front (perspective) or of the whole view
    // (orthographic), in world units.
    Vector2 HalfExtent() const;

    float fieldOfView = 60.0f;  // [Limit: (0, 180)]
    bool orthographic = false;
    float orthographicSize = 5.0f;  // [Limit: > 0]
    float nearClip = 0.3f;          // [Limit: > 0]
    float farClip = 1000.0f;        // [Limit: > nearClip]
};

}  // namespace engine
