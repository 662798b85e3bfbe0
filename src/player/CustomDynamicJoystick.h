#pragma once

#include "platform/ui/Joystick.h"

// A joystick whose base appears under the finger and trails it once the finger goes further
// than moveThreshold base radii from the base's centre.
class CustomDynamicJoystick : public engine::Joystick {
public:
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    void SetUp() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    template <class R>
    static void Reflect(R& r) {
        Joystick::Reflect(r);
        r.Field("moveThreshold", &CustomDynamicJoystick::moveThreshold);
    }

protected:
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius) override;

private:
    void ShowBase(bool visible);

    float moveThreshold = 1.0f;  // [Limit: >= 0] in base radii
};
