/*
 * Shrinks a box, capping the margin on each axis at half its size: a margin of 8 takes 5 from each
 * side of a 10 by 40 box in x and 8 in y.
 */
#include "platform/render/ScreenBox.h"

#include <algorithm>

namespace engine {

ScreenBox ScreenBox::Inset(float margin) const {
    const float x = std::min(margin, Width() * 0.5f);
    const float y = std::min(margin, Height() * 0.5f);
    return {{min.x + x, min.y + y}, {max.x - x, max.y - y}};
}

}  // namespace engine
