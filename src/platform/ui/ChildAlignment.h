#pragma once

namespace engine {

// Where a layout group places children that leave room: numbered as the engines' text anchor,
// rows from the top, columns from the left.
enum class ChildAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace engine
