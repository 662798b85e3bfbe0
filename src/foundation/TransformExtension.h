#pragma once

#include "foundation/SortMode.h"
#include "platform/core/Transform.h"

namespace NimloExtension {

class TransformExtension {
public:
    static void SetXLocalPos(engine::Transform& transform, float value);

    // Lays the children out in a row along one local axis, `distance` apart in child order,
    // starting at GetStartPosBySortMode; their other two coordinates are left alone.
    static void SortChildByX(engine::Transform& target, SortMode mode, float distance);
    static void SortChildByY(engine::Transform& target, SortMode mode, float distance);
    static void SortChildByZ(engine::Transform& target, SortMode mode, float distance);

    // The coordinate of the first child: 0 for First, (1 - n) * distance for Last, half of
    // that for Middle.
    static float GetStartPosBySortMode(SortMode mode, int totalChildCount, float distance);

private:
    static void SortChildAlong(engine::Transform& target, int axis, SortMode mode, float distance);
};

}  // namespace NimloExtension
