#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

namespace engine {

// Everything a frame reads of the devices: what InputState takes from the backend once a
// frame. Recording these and playing them back gives a frame the same input again.
struct InputSample {
    std::vector<KeyCode> held;
    Vector2 pointer = Vector2::Zero();
    Vector2 stick = Vector2::Zero();
    Vector2 scroll = Vector2::Zero();

    // Exactly, not as vectors compare: a replay must see the very same values.
    bool operator==(const InputSample& other) const {
        auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
        return held == other.held && same(pointer, other.pointer) && same(stick, other.stick) &&
               same(scroll, other.scroll);
    }
};

// Told of every sample as a frame takes it (a recorder of the session's input).
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void OnSample(const InputSample& sample) = 0;
};

}  // namespace engine
