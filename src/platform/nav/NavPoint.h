#pragma once

#include "platform/core/Vector3.h"

namespace engine {

// Detour's points are float triples in the same axes as ours (Y up).
struct NavPoint {
    float xyz[3];

    explicit NavPoint(Vector3 v) : xyz{v.x, v.y, v.z} {}
    operator const float*() const { return xyz; }
    operator float*() { return xyz; }

    static Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }
};

}  // namespace engine
