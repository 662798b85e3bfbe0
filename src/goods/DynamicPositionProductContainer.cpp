/*
 * Turns a pile index into a place in a layered grid and limits how many goods are drawn. LocalSlot
 * fills a layer along z first, then x, then moves up; SlotWorldPosition carries that point through
 * the pile's transform.
 */
#include "goods/DynamicPositionProductContainer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using engine::Vector3;

Vector3 DynamicPositionProductContainer::SlotWorldPosition(int index) const {
    return GetTransform().TransformPoint(LocalSlot(index));
}

Vector3 DynamicPositionProductContainer::GetGenerateWorldRotation() const {
    return Vector3::Zero();
}

int DynamicPositionProductContainer::DrawLimit() const {
    // Multiplied in 64 bits and capped to what an int holds; values below 1 count as 1, matching
    // LocalSlot's grid.
    const std::int64_t limit =
        std::int64_t{std::max(rowCount, 1)} * std::max(colCount, 1) * std::max(drawnLayers, 1);
    return static_cast<int>(std::min<std::int64_t>(limit, std::numeric_limits<int>::max()));
}

Vector3 DynamicPositionProductContainer::LocalSlot(int index) const {
    // A grid side below 1 is a content mistake; it is read as 1 rather than dividing by 0.
    const int rows = std::max(rowCount, 1);
    const int cols = std::max(colCount, 1);
    const int perLayer = rows * cols;
    const int layer = index / perLayer;
    const int inLayer = index % perLayer;
    const int row = inLayer / cols;
    const int col = inLayer % cols;
    // With 2 rows and 3 columns, index 7 is layer 1, row 0, column 1: x is -0.5 * distanceX, y is
    // distanceY and z is 0.
    return {distanceX * (static_cast<float>(row) - static_cast<float>(rows - 1) / 2.0f),
            distanceY * static_cast<float>(layer),
            distanceZ * (static_cast<float>(col) - static_cast<float>(cols - 1) / 2.0f)};
}
