/*
 * Interpolates each part of two camera poses by the same factor: 0 gives `a`, 1 gives `b`.
 */
#include "platform/camera/CameraPose.h"

#include "platform/core/Mathf.h"

namespace engine {

CameraPose CameraPose::Mix(const CameraPose& a, const CameraPose& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace engine
