/*
 * Makes the two kinds of world volume and measures the axis-aligned box around either. Each maker
 * sets only the centre and its own kind's fields, so a reader must look at the kind first.
 */
#include "platform/physics/ColliderShape.h"

#include <cmath>

namespace engine {

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.rotation = rotation;
    shape.halfExtents = halfExtents;
    return shape;
}

ColliderShape ColliderShape::Capsule(Vector3 pointA, Vector3 pointB, float radius) {
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    shape.center = (pointA + pointB) * 0.5f;
    shape.pointA = pointA;
    shape.pointB = pointB;
    shape.radius = radius;
    return shape;
}

Bounds ColliderShape::WorldBounds() const {
    if (kind == Kind::Capsule) {
        return Bounds::Spanning(pointA, pointB).Expanded(radius);
    }
    // Each world axis gathers the box's three half edges projected onto it.
    const std::array<Vector3, 3> axes = RotatedAxes(rotation);
    Vector3 extents;
    for (int i = 0; i < 3; ++i) {
        // A box of half edges 1, 1, 1 turned 45 degrees about y gets an x extent of 0.707 + 0 +
        // 0.707 = 1.414.
        const Vector3 edge = axes[i] * halfExtents[i];
        extents += Vector3(std::fabs(edge.x), std::fabs(edge.y), std::fabs(edge.z));
    }
    return Bounds::FromCenterExtents(center, extents);
}

}  // namespace engine
