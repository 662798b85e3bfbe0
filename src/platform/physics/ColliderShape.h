#pragma once

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Bounds.h"

namespace engine {

// A collider's volume in world space. Boxes are oriented boxes; capsules are a segment with a
// radius (a sphere is a capsule whose segment has no length).
//
// Scale: a box takes its lossy scale per axis, exact while no parent combines rotation with
// a non-uniform scale (then the real volume is skewed and the box is the unskewed one); a
// sphere takes the largest scale axis, a capsule its height axis for the length and the
// larger of the two other axes for the radius, as in the common engines.
struct ColliderShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Capsule;
    Vector3 center;
    // Box: orientation and half edge lengths along its own axes.
    Quaternion rotation;
    Vector3 halfExtents;
    // Capsule: the segment's two ends (equal for a sphere) and the radius.
    Vector3 pointA;
    Vector3 pointB;
    float radius = 0.0f;

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderShape Capsule(Vector3 pointA, Vector3 pointB, float radius);
    static ColliderShape Sphere(Vector3 center, float radius) {
        return Capsule(center, center, radius);
    }

    Bounds WorldBounds() const;
};

// Where a rotation takes the unit x, y and z axes: the columns of its matrix, for the many
// projections a box needs (cheaper than rotating each vector). `rotation` must be unit.
inline std::array<Vector3, 3> RotatedAxes(Quaternion rotation) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
             {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
             {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}}};
}

}  // namespace engine
