/*
 * Turns a finger's position over a base rectangle into a stick value and draws the handle to
 * match. A press runs the drag step, which measures the finger in base radii, passes the result
 * through HandleInput and leaves it in input, from which PlaceHandle draws. A release clears input
 * directly, without HandleInput. Snapping happens only when Horizontal or Vertical is read, so the
 * stored value and the drawn handle stay unsnapped.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Half of the 45-degree sector that each of the eight snapped directions owns.
constexpr float SNAP_HALF_SECTOR_DEGREES = 22.5f;
const Vector2 CENTRE(0.5f, 0.5f);

// Zero would come out as -1, so SnapFloat returns early for it.
float Sign(float value) {
    return value > 0.0f ? 1.0f : -1.0f;
}

Image* ImageOn(const Ref<RectTransform>& rect) {
    return rect ? rect->GetComponent<Image>() : nullptr;
}

// A base with no width or height gives zero on that axis instead of an infinity or NaN.
float DivideOrZero(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}

}  // namespace

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) {
        return 0.0f;
    }
    if (axisOptions != AxisOptions::Both) {
        return Sign(value);
    }
    // 0 when pointing up, 180 when pointing down.
    const float fromUp = Vector2::Angle(input, Vector2::Up());
    // The angle is unsigned, so left and right read alike and Sign restores the side. For an input
    // of (0.3, 0.9) it is about 18.4 degrees: the horizontal part becomes 0, while the vertical
    // part, 71.6 degrees away from 90, becomes 1.
    switch (snapAxis) {
        case AxisOptions::Horizontal: {
            const bool nearVertical =
                fromUp < SNAP_HALF_SECTOR_DEGREES || fromUp > 180.0f - SNAP_HALF_SECTOR_DEGREES;
            return nearVertical ? 0.0f : Sign(value);
        }
        case AxisOptions::Vertical: {
            const bool nearHorizontal = std::abs(fromUp - 90.0f) < SNAP_HALF_SECTOR_DEGREES;
            return nearHorizontal ? 0.0f : Sign(value);
        }
        case AxisOptions::Both:
            break;
    }
    return value;
}

void Joystick::SetHandleRange(float value) {
    handleRange = std::abs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::abs(value);
}

Image* Joystick::BackgroundImage() const {
    return ImageOn(background);
}

Image* Joystick::HandleImage() const {
    return ImageOn(handle);
}

void Joystick::SetImagesEnabled(bool enabled) {
    for (Image* image : {BackgroundImage(), HandleImage()}) {
        if (image) {
            image->SetEnabled(enabled);
        }
    }
}

void Joystick::SetUp() {
    // Reflect binds these two fields directly, past their setters, so the setters run here to turn
    // a negative value positive.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    canvas = GetComponentInParent<Canvas>();
    if (!canvas) {
        Debug::LogError("Joystick on \"" + GetGameObject().Path() +
                        "\" is not inside a Canvas: it cannot measure the finger");
    }
    if (!background || !handle) {
        Debug::LogError("Joystick on \"" + GetGameObject().Path() +
                        "\" needs both a background and a handle set");
    }
    if (handle) {
        // The handle sits on the base's centre, so its anchored position is the offset drawn.
        handle->SetAnchorMin(CENTRE);
        handle->SetAnchorMax(CENTRE);
        handle->SetPivot(CENTRE);
        handle->SetAnchoredPosition(Vector2::Zero());
    }
}

void Joystick::Start() {
    SetUp();
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    OnDrag(eventData);
    onPointerDown.Invoke(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    // Listeners run before input changes, so one that reads Value here gets the previous value.
    onDrag.Invoke(eventData);
    if (!background) {
        return;
    }
    const Vector2 offset = eventData.position - BaseCentreScreenPoint();
    const Vector2 screenRadius = ScreenRadius();
    // With a screen radius of (100, 100), an offset of (60, 80) becomes (0.6, 0.8), of length 1;
    // (150, 0) becomes (1.5, 0), which HandleInput shortens to (1, 0).
    Vector2 raw(DivideOrZero(offset.x, screenRadius.x), DivideOrZero(offset.y, screenRadius.y));
    if (axisOptions == AxisOptions::Horizontal) {
        raw.y = 0.0f;
    } else if (axisOptions == AxisOptions::Vertical) {
        raw.x = 0.0f;
    }
    HandleInput(raw.Magnitude(), raw.Normalized(), Radius());
    PlaceHandle();
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    // input is cleared after the callbacks, so they can still read where the stick was let go.
    onPointerUp.Invoke(eventData);
    input = Vector2::Zero();
    PlaceHandle();
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 /*radius*/) {
    // The comparison is strict and nothing is rescaled past the dead zone: with 0.2, a length of
    // 0.2 gives zero and 0.25 stays 0.25.
    input = magnitude > deadZone ? normalised * std::min(magnitude, 1.0f) : Vector2::Zero();
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPoint) const {
    if (!background) {
        return Vector2::Zero();
    }
    return background->AnchoredPosition() + RectTransformUtility::ScreenDeltaToAnchoredDelta(
                                                *background, screenPoint - BaseCentreScreenPoint());
}

Vector2 Joystick::Radius() const {
    if (!background) {
        return Vector2::Zero();
    }
    const RectTransform::Rect rect = RectTransformUtility::LocalRect(*background);
    return Vector2(rect.width, rect.height) / 2.0f;
}

Vector2 Joystick::ScreenRadius() const {
    if (!background) {
        return Vector2::Zero();
    }
    return Vector2::Scale(Radius(), RectTransformUtility::ScreenScale(*background));
}

// Needs background to be set; both callers return early without it.
Vector2 Joystick::BaseCentreScreenPoint() const {
    return RectTransformUtility::WorldRect(*background).Center();
}

void Joystick::PlaceHandle() {
    if (handle) {
        handle->SetAnchoredPosition(Vector2::Scale(input, Radius()) * handleRange);
    }
}

}  // namespace engine
