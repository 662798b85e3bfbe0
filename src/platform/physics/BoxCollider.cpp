/*
 * Places the local box in the world, its half edges made positive so that a mirroring (negative)
 * scale still gives a valid box.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ColliderShape BoxCollider::ShapeAt(const WorldPose& pose) const {
    const Vector3 scaled = Vector3::Scale(size, pose.scale) * 0.5f;
    return ColliderShape::Box(pose.TransformPoint(Center()), pose.rotation,
                              {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)});
}

}  // namespace engine
