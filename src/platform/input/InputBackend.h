#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

namespace engine {

// Where Input reads the devices. The app installs the window's backend; tests and the
// automation console install a VirtualInput. Input samples the backend once at the start of
// every frame, so a whole frame sees one state.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends every key held now. Mouse buttons are the keys Mouse0 (left), Mouse1 (right)
    // and Mouse2 (middle).
    virtual void CollectHeldKeys(std::vector<KeyCode>& held) const = 0;
    // Screen pixels, origin at the lower-left corner.
    virtual Vector2 PointerPosition() const = 0;
    // The controller's left stick, each axis in [-1, 1], right and up positive.
    virtual Vector2 LeftStick() const { return Vector2::Zero(); }
    // Mouse wheel notches turned since the last sample: y positive away from the player (up),
    // x positive to the right.
    virtual Vector2 ScrollDelta() const { return Vector2::Zero(); }
    // Input has taken this frame's state: a backend that holds back the release of a press
    // shorter than a frame may now let it go, and the wheel's notches start again from zero.
    virtual void OnSampled() {}
};

}  // namespace engine
