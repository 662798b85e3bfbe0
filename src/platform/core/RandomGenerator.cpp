#include "platform/core/RandomGenerator.h"

#include <algorithm>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Points closer to the centre than this have no reliable direction to project outwards.
constexpr float MIN_PROJECTABLE_SQR = 1e-4f;

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    Seed(seed);
}

void RandomGenerator::Seed(std::uint64_t seed) {
    const std::uint64_t low = SplitMix64(seed);
    const std::uint64_t high = SplitMix64(seed);
    state[0] = static_cast<std::uint32_t>(low);
    state[1] = static_cast<std::uint32_t>(low >> 32);
    state[2] = static_cast<std::uint32_t>(high);
    state[3] = static_cast<std::uint32_t>(high >> 32);
    // xoshiro never leaves an all-zero state, nor reaches one.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) {
        state[0] = 1;
    }
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint32_t shifted = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = RotateLeft(state[3], 11);
    return result;
}

// Lemire's multiply-and-reject: exact uniformity with one multiplication in the common case.
std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int RandomGenerator::Range(int a, int b) {
    if (a == b) {
        return a;
    }
    const auto span = static_cast<std::uint32_t>(a < b ? static_cast<std::int64_t>(b) - a
                                                       : static_cast<std::int64_t>(a) - b);
    const std::int64_t offset = Below(span);
    return static_cast<int>(a < b ? a + offset : a - offset);
}

float RandomGenerator::Range(float a, float b) {
    const float t = Value();
    // This form hits both ends exactly at t = 0 and t = 1; the clamp absorbs rounding between.
    const float value = a * (1.0f - t) + b * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// 24 random bits over 2^24 - 1, so that 0 and 1 are both reachable and every value is exact.
float RandomGenerator::Value() {
    return static_cast<float>(static_cast<double>(NextUInt() >> 8) / 16777215.0);
}

float RandomGenerator::Signed() {
    return Value() * 2.0f - 1.0f;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    while (true) {
        const Vector2 point(Signed(), Signed());
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    while (true) {
        const Vector3 point(Signed(), Signed(), Signed());
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    while (true) {
        const Vector3 point = InsideUnitSphere();
        if (point.SqrMagnitude() > MIN_PROJECTABLE_SQR) {
            return point.Normalized();
        }
    }
}

}  // namespace engine
