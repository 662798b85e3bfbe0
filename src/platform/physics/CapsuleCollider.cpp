/*
 * Builds the world capsule by splitting the pose's scale between length and radius, then laying
 * the segment along the rotated axis on both sides of the transformed centre.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::ShapeAt(const WorldPose& pose) const {
    const int along = static_cast<int>(direction);
    const int across1 = (along + 1) % 3;
    const int across2 = (along + 2) % 3;
    const float worldRadius = std::fabs(radius) * std::max(std::fabs(pose.scale[across1]),
                                                           std::fabs(pose.scale[across2]));
    const float halfHeight = std::fabs(height) * std::fabs(pose.scale[along]) * 0.5f;
    // Radius 0.5 and height 2 at scale 1 leave 0.5 on each side; height 0.8 would give -0.1, held
    // at 0 as a sphere.
    const float halfSegment = std::max(0.0f, halfHeight - worldRadius);
    Vector3 axis;
    axis[along] = 1.0f;
    const Vector3 offset = pose.rotation * axis * halfSegment;
    const Vector3 middle = pose.TransformPoint(Center());
    return ColliderShape::Capsule(middle - offset, middle + offset, worldRadius);
}

}  // namespace engine
