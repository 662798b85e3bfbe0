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

    // The smallest box holding both points.
    static constexpr Bounds Spanning(Vector3 a, Vector3 b) {
        return {{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z},
                {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z}};
    }

    constexpr Vector3 Center() const { return (min + max) * 0.5f; }
    constexpr Vector3 Extents() const { return (max - min) * 0.5f; }
    constexpr Vector3 Size() const { return max - min; }

    constexpr Bounds Expanded(float margin) const {
        const Vector3 pad(margin, margin, margin);
        return {min - pad, max + pad};
    }
    // Grows to hold `other` as well.
    constexpr void Encapsulate(const Bounds& other) {
        const Bounds low = Spanning(min, other.min);
        const Bounds high = Spanning(max, other.max);
        min = low.min;
        max = high.max;
    }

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
