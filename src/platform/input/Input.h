#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputSample.h"
#include "platform/input/KeyCode.h"

namespace engine {

// The game's view of the keyboard, mouse and controller, as the common engines offer it.
// Each frame of the current world reads one sample of the installed backend, taken at the
// start of the frame: GetKeyDown is true on the first frame a key is seen held, GetKeyUp on
// the first frame it is seen released.
//
// Axes "Horizontal" (A/D, Left/Right, stick x) and "Vertical" (S/W, Down/Up, stick y) give
// [-1, 1]. Keys ease in: the value moves towards the pressed direction at 3 units/s, drops to 0
// on the first frame the keys are seen released, and jumps to 0 first when the opposite
// direction is pressed. The stick is not smoothed; it reads 0 inside a dead zone of 0.19.
// The axis reports the keys or the stick, whichever is further from 0. Smoothing runs on
// unscaled time, so menus keep their feel at time scale 0.
class Input {
public:
    // For every world from now on; null leaves no device (nothing held, pointer at 0, 0).
    static void SetBackend(std::shared_ptr<InputBackend> backend);
    static InputBackend& Backend();
    // Told of every frame's sample from now on; null stops telling. Not owned.
    static void SetTap(InputTap* tap);
    static InputTap* Tap();

    // An unknown axis name is reported once in the log and reads 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();

    // The back action, on the frame it is asked for: Escape (a phone's back key arrives as
    // Escape), a controller's B (JoystickButton1) or Back (JoystickButton6).
    static bool GetBackDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the lower-left corner; z is 0.
    static Vector3 MousePosition();
    // Wheel notches turned since the previous frame; y positive up (away from the player).
    static Vector2 MouseScrollDelta();
};

}  // namespace engine
