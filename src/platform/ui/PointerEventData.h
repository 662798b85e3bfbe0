#pragma once

#include "platform/core/Vector2.h"

namespace engine {

// One pointer's state as a handler sees it. Positions are screen pixels with the origin at
// the lower-left corner, as Input::MousePosition reports them.
struct PointerEventData {
    Vector2 position;
    // Movement since the previous event of this pointer; zero on the press itself.
    Vector2 delta;
    // 0 for the mouse's primary button and the first finger.
    int pointerId = 0;
    // Where the pointer went down; stays fixed through the drag and the release.
    Vector2 pressPosition;
    // Wheel notches of a scroll event (y positive up); zero for every other event.
    Vector2 scrollDelta;
};

}  // namespace engine
