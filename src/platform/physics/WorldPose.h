#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace engine {

// Where a transform sits in the world: position, rotation and lossy scale, composed in one
// walk up the parents the same way Transform composes them.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    static WorldPose Of(const Transform& transform) {
        return Of(transform, [](const Transform&) {});
    }
    // The same, calling visit(node) for the transform and each of its parents, nearest first.
    template <class Visit>
    static WorldPose Of(const Transform& transform, Visit&& visit);
    // A point given in the transform's local space (before its scale).
    Vector3 TransformPoint(Vector3 local) const {
        // Most shapes sit on their object's origin; that needs no rotation.
        if (local.x == 0.0f && local.y == 0.0f && local.z == 0.0f) {
            return position;
        }
        return position + rotation * Vector3::Scale(scale, local);
    }
};

template <class Visit>
WorldPose WorldPose::Of(const Transform& transform, Visit&& visit) {
    WorldPose pose{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    visit(transform);
    for (const Transform* node = transform.Parent(); node; node = node->Parent()) {
        pose.position = node->LocalPosition() +
                        node->LocalRotation() * Vector3::Scale(node->LocalScale(), pose.position);
        pose.rotation = node->LocalRotation() * pose.rotation;
        pose.scale = Vector3::Scale(node->LocalScale(), pose.scale);
        visit(*node);
    }
    return pose;
}

}  // namespace engine
