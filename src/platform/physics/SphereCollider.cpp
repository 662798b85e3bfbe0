/*
 * Places the sphere in the world from its object's pose.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::ShapeAt(const WorldPose& pose) const {
    // Absolute values let mirrored axes count by size: scale (-2, 1, 1) with radius 0.5 gives 1.
    const float scale =
        std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    return ColliderShape::Sphere(pose.TransformPoint(Center()), std::fabs(radius) * scale);
}

}  // namespace engine
