/*
 * Places the joystick's base at the touch and drags it along in HandleInput when the finger strays
 * too far. SetUp leaves the base hidden, a press shows it and a release hides it again. Each of
 * these steps also runs the base class's own handling, even when there is no base to move or show.
 */
#include "player/CustomDynamicJoystick.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

void CustomDynamicJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::abs(value);
}

void CustomDynamicJoystick::SetUp() {
    // Passes the stored value through the setter, so a negative one from loaded data becomes
    // positive.
    SetMoveThreshold(moveThreshold);
    Joystick::SetUp();
    ShowBase(false);
    isSetUp = true;
}

void CustomDynamicJoystick::Start() {
    if (!isSetUp) {
        SetUp();
    }
}

void CustomDynamicJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (engine::RectTransform* base = Background()) {
        base->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
    }
    ShowBase(true);
    Joystick::OnPointerDown(eventData);
}

void CustomDynamicJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    ShowBase(false);
    Joystick::OnPointerUp(eventData);
}

void CustomDynamicJoystick::HandleInput(float magnitude, engine::Vector2 normalised,
                                        engine::Vector2 radius) {
    engine::RectTransform* base = Background();
    if (base && magnitude > moveThreshold) {
        // Only the part beyond the threshold moves the base: at threshold 1, magnitude 1.5 and
        // radius 100, it shifts 50 towards the finger, which ends up one radius away.
        const float excess = magnitude - moveThreshold;
        const engine::Vector2 shift(normalised.x * excess * radius.x,
                                    normalised.y * excess * radius.y);
        base->SetAnchoredPosition(base->AnchoredPosition() + shift);
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

void CustomDynamicJoystick::ShowBase(bool visible) {
    if (engine::RectTransform* base = Background()) {
        base->GetGameObject().SetActive(visible);
    }
}
