#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

// What a shot gives the real camera: where it stands, where it looks and its lens.
struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees

    // Position and lens along a straight line, rotation the short way round; t in [0, 1].
    static CameraPose Mix(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
