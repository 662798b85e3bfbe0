#pragma once

#include <cstdint>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace engine {

// The engine's random generator of the current world, seeded from the command line so that
// the same seed plays the same game.
class Random {
public:
    // Half-open: a value from a to b - 1.
    static int Range(int a, int b);
    // Inclusive of both ends.
    static float Range(float a, float b);
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
