#pragma once

#include "platform/core/Vector2.h"

namespace engine {

// A rectangle in ImGui's screen space: pixels, origin at the upper-left corner, y down.
struct ScreenBox {
    Vector2 min;
    Vector2 max;

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vector2 Centre() const { return (min + max) * 0.5f; }
    // Shrunk by `margin` on every side, never past its centre.
    ScreenBox Inset(float margin) const;
};

}  // namespace engine
