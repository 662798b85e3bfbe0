/*
 * Stateless scalar helpers. The interpolation and angle functions are built on Clamp01 and Repeat,
 * so a change to either reaches them, while the later functions mostly forward to the standard
 * library.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned unchanged.
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero below.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot. A negative maxDelta never passes this test
    // and moves away from the target.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // At magnitude 1000 the tolerance is about 0.001.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
    return std::abs(b - a) < tolerance;
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20. From 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Repeat(float t, float length) {
    // Floor, unlike truncation, wraps negatives upwards: -30 with length 360 gives -30 + 360 =
    // 330. The clamp catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One full bounce is twice the length: t = 5 with length 3 gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
float Mathf::Abs(float value) {
    return std::abs(value);
}
int Mathf::Abs(int value) {
    return std::abs(value);
}
float Mathf::Min(float a, float b) {
    return a < b ? a : b;
}
int Mathf::Min(int a, int b) {
    return a < b ? a : b;
}
float Mathf::Max(float a, float b) {
    return a > b ? a : b;
}
int Mathf::Max(int a, int b) {
    return a > b ? a : b;
}
float Mathf::Sqrt(float value) {
    return std::sqrt(value);
}
float Mathf::Sin(float radians) {
    return std::sin(radians);
}
float Mathf::Cos(float radians) {
    return std::cos(radians);
}
float Mathf::Pow(float base, float exponent) {
    return std::pow(base, exponent);
}
float Mathf::Floor(float value) {
    return std::floor(value);
}
float Mathf::Ceil(float value) {
    return std::ceil(value);
}
// nearbyint follows the default rounding mode, which rounds halves to even.
float Mathf::Round(float value) {
    return std::nearbyint(value);
}
int Mathf::FloorToInt(float value) {
    // The cast alone truncates towards zero, so -1.5 would give -1 where floor gives -2.
    return static_cast<int>(std::floor(value));
}
int Mathf::CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
int Mathf::RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace engine
