#pragma once

#include "platform/core/Vector3.h"

namespace engine {

// An axis-aligned box in world space, as the common engines' bounds: centre and extents
// (half the size), kept as its two corners.
struct Bounds {
    Vector3 min;
    Vector3 max;

    static constexpr Bounds FromCenterExtents(Vector3 center, Vector3 extents) {
        return {center - extents, center + extents};
    }

    constexpr Vector3 Center() const { return (min + max) * 0.5f; }
    constexpr Vector3 Extents() const { return (max - min) * 0.5f; }
    constexpr Vector3 Size() const { return max - min; }

    // Touching faces count, so a zero-size box still meets what it lies on.
    constexpr bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
    constexpr bool Contains(Vector3 point) const {
        return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y &&
               min.z <= point.z && point.z <= max.z;
    }
};

}  // namespace engine
