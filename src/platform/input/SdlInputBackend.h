#pragma once

#include <set>
#include <vector>

#include "platform/input/InputBackend.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The window's devices, fed with SDL's events: keyboard, mouse (left, right, middle as Mouse0,
// Mouse1, Mouse2) and its wheel, the first game controller's left stick, its A, B, X, Y buttons
// (JoystickButton0 to 3) and its Back and Start buttons (JoystickButton6 and 7); a phone's
// back key is Escape. Like VirtualInput, a press released before the next frame starts is
// still seen for one frame, so a quick tap is never lost between frames.
//
// SDL reports the mouse in window points with y down; the game wants pixels from the
// lower-left corner, so positions are scaled by the pixels per point of a high-DPI window and
// flipped.
class SdlInputBackend final : public InputBackend {
public:
    static constexpr float STICK_RANGE = 32767.0f;

    ~SdlInputBackend() override;

    void HandleEvent(const SDL_Event& event);
    // Window height in points and pixels per point, for turning SDL positions into pixels.
    void SetWindowMetrics(int heightInPoints, float pixelsPerPoint);
    // Forgets held keys and buttons, as when the window loses focus and their releases go
    // elsewhere.
    void ReleaseAll();
    // The controller in use, null when none is connected.
    _SDL_GameController* Controller() const { return controller; }

    void CollectHeldKeys(std::vector<KeyCode>& keys) const override;
    Vector2 PointerPosition() const override { return pointer; }
    Vector2 LeftStick() const override { return stick; }
    Vector2 ScrollDelta() const override { return scroll; }
    void OnSampled() override;

    static KeyCode KeyFor(int sdlKeycode);

private:
    void Press(KeyCode key);
    void Release(KeyCode key);
    void MovePointer(int x, int y);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    std::set<KeyCode> held;
    std::set<KeyCode> pressedSinceSample;
    std::set<KeyCode> releaseAfterSample;
    Vector2 pointer = Vector2::Zero();
    Vector2 stick = Vector2::Zero();
    Vector2 scroll = Vector2::Zero();
    int windowHeight = 0;
    float pixelsPerPoint = 1.0f;
    _SDL_GameController* controller = nullptr;
};

}  // namespace engine
