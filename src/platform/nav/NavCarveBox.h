#pragma once

#include "platform/core/Vector3.h"

namespace engine {

// The volume an obstacle takes out of the mesh, in world space: a box turned about the
// vertical axis only, already grown by the agent radius and reaching down by the agent height
// (an agent cannot stand under it).
struct NavCarveBox {
    Vector3 center;
    Vector3 halfExtents;
    float yawRadians = 0.0f;  // the obstacle's turn about +Y, as Quaternion::Euler(0, yaw, 0)
};

}  // namespace engine
