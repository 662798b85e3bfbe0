#pragma once

// The index of a joystick widget in the play screen's list of joysticks.
enum class ControlJoyStickType : int { Fixed = 0, Dynamic = 1 };
