#pragma once

#include <cstdint>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace engine {

// A seeded generator that gives the same sequence on every machine and standard library:
// xoshiro128** with its state filled from the seed by SplitMix64, and every mapping to a
// range written here rather than taken from <random>'s distributions.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed);
    void Seed(std::uint64_t seed);

    // Half-open: a value in [a, b). a == b gives a; b < a gives a value in (b, a].
    int Range(int a, int b);
    // Inclusive of both ends, either order.
    float Range(float a, float b);
    // In [0, 1], both ends included.
    float Value();
    // Uniform over the disc / ball of radius 1.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    // Uniform over the sphere's surface: a unit vector.
    Vector3 OnUnitSphere();
    // The raw 32-bit output.
    std::uint32_t NextUInt();

private:
    // Uniform in [0, bound) without modulo bias; bound > 0.
    std::uint32_t Below(std::uint32_t bound);
    // Uniform in [-1, 1].
    float Signed();

    std::uint32_t state[4];
};

}  // namespace engine
