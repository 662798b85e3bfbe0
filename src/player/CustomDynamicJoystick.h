#pragma once

#include "platform/ui/Joystick.h"

// A joystick whose base appears under the finger and trails it once the finger goes further
// than moveThreshold base radii from the base's centre.
class CustomDynamicJoystick : public engine::Joystick {
public:
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    void SetUp() override;
    // Sets up only a stick that no controller has set up yet. The stick usually starts hidden,
    // so its Start comes on the frame of the first touch that shows it, where setting up again
    // would hide the base under the finger and centre the handle.
    void Start() override;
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
    bool isSetUp = false;
};
