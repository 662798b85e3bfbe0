#pragma once

#include <set>

#include "platform/input/InputBackend.h"

namespace engine {

// A backend driven by code: tests and the automation console press keys, move the pointer
// tilt the stick and turn the wheel. A press released before the next frame starts is still seen
// for one frame (down on that frame, up on the next), so a tap is never lost between two frames.
class VirtualInput final : public InputBackend {
public:
    void Press(KeyCode key);
    void Release(KeyCode key);
    void ReleaseAll();
    // Pointer buttons are Mouse0 (0), Mouse1 (1), Mouse2 (2); other numbers are ignored.
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void SetPointer(Vector2 screenPosition) { pointer = screenPosition; }
    // Moves the pointer and holds or releases the left button: one touch of a finger.
    void SetPointer(Vector2 screenPosition, bool buttonHeld);
    void SetLeftStick(Vector2 value) { stick = value; }
    // Turns the mouse wheel by notches (y positive up); turns before a frame add up.
    void Scroll(Vector2 notches) { scroll += notches; }

    void CollectHeldKeys(std::vector<KeyCode>& keys) const override;
    Vector2 PointerPosition() const override { return pointer; }
    Vector2 LeftStick() const override { return stick; }
    Vector2 ScrollDelta() const override { return scroll; }
    void OnSampled() override;

private:
    std::set<KeyCode> held;
    std::set<KeyCode> pressedSinceSample;
    std::set<KeyCode> releaseAfterSample;
    Vector2 pointer = Vector2::Zero();
    Vector2 stick = Vector2::Zero();
    Vector2 scroll = Vector2::Zero();
};

}  // namespace engine
