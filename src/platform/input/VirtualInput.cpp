/*
 * Keeps the set of held keys that a frame samples, putting off a release that arrives before its
 * press has been sampled. Mouse buttons take the same path as keys, and OnSampled has to follow
 * the sampling to carry out the releases put off.
 */
#include "platform/input/VirtualInput.h"

namespace engine {

namespace {

constexpr int MOUSE_BUTTONS = 3;

}  // namespace

void VirtualInput::Press(KeyCode key) {
    held.insert(key);
    pressedSinceSample.insert(key);
    // Press, release, press within one frame leaves the key held after OnSampled.
    releaseAfterSample.erase(key);
}

void VirtualInput::Release(KeyCode key) {
    if (pressedSinceSample.contains(key)) {
        releaseAfterSample.insert(key);
    } else {
        held.erase(key);
    }
}

void VirtualInput::ReleaseAll() {
    // Iterates over a copy, since Release may erase from held.
    for (KeyCode key : std::set<KeyCode>(held)) {
        Release(key);
    }
}

void VirtualInput::PressMouseButton(int button) {
    if (button >= 0 && button < MOUSE_BUTTONS) {
        // Needs Mouse0 to Mouse2 to be consecutive in KeyCode.
        Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
    }
}

void VirtualInput::ReleaseMouseButton(int button) {
    if (button >= 0 && button < MOUSE_BUTTONS) {
        Release(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
    }
}

void VirtualInput::SetPointer(Vector2 screenPosition, bool buttonHeld) {
    pointer = screenPosition;
    if (buttonHeld) {
        PressMouseButton(0);
    } else {
        ReleaseMouseButton(0);
    }
}

void VirtualInput::CollectHeldKeys(std::vector<KeyCode>& keys) const {
    keys.insert(keys.end(), held.begin(), held.end());
}

void VirtualInput::OnSampled() {
    for (KeyCode key : releaseAfterSample) {
        held.erase(key);
    }
    releaseAfterSample.clear();
    pressedSinceSample.clear();
    // Without this reset, one turn would scroll again on the next frame.
    scroll = Vector2::Zero();
}

}  // namespace engine
