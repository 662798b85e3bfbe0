/*
 * Places a transform's children in an evenly spaced row along one local axis, and sets a lone x
 * coordinate. The three public sort methods only choose the axis; SortChildAlong does the work,
 * taking the first coordinate from GetStartPosBySortMode and stepping on from there.
 */
#include "foundation/TransformExtension.h"

namespace NimloExtension {

namespace {
constexpr int X_AXIS = 0;
constexpr int Y_AXIS = 1;
constexpr int Z_AXIS = 2;
}  // namespace

void TransformExtension::SetXLocalPos(engine::Transform& transform, float value) {
    engine::Vector3 position = transform.LocalPosition();
    position.x = value;
    transform.SetLocalPosition(position);
}

void TransformExtension::SortChildByX(engine::Transform& target, SortMode mode, float distance) {
    SortChildAlong(target, X_AXIS, mode, distance);
}

void TransformExtension::SortChildByY(engine::Transform& target, SortMode mode, float distance) {
    SortChildAlong(target, Y_AXIS, mode, distance);
}

void TransformExtension::SortChildByZ(engine::Transform& target, SortMode mode, float distance) {
    SortChildAlong(target, Z_AXIS, mode, distance);
}

float TransformExtension::GetStartPosBySortMode(SortMode mode, int totalChildCount,
                                                float distance) {
    // With 4 children 2 apart this is (1 - 4) * 2 = -6. First then gives 0, 2, 4, 6; Middle starts
    // at -3 and gives -3, -1, 1, 3; Last starts at -6 and ends on 0.
    const float lastAtZero = static_cast<float>(1 - totalChildCount) * distance;
    switch (mode) {
        case SortMode::First:
            return 0.0f;
        case SortMode::Middle:
            return lastAtZero / 2.0f;
        case SortMode::Last:
            return lastAtZero;
    }
    // A mode that matches no case is laid out like First.
    return 0.0f;
}

void TransformExtension::SortChildAlong(engine::Transform& target, int axis, SortMode mode,
                                        float distance) {
    const int count = target.ChildCount();
    const float start = GetStartPosBySortMode(mode, count, distance);
    for (int i = 0; i < count; ++i) {
        engine::Transform& child = *target.GetChild(i);
        engine::Vector3 position = child.LocalPosition();
        // Each coordinate is computed from the index, so rounding errors do not add up along the
        // row.
        position[axis] = start + static_cast<float>(i) * distance;
        child.SetLocalPosition(position);
    }
}

}  // namespace NimloExtension
