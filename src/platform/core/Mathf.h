#pragma once

#include <limits>

namespace engine {

// Scalar helpers with the conventions the game's numbers were tuned against: angles in
// degrees, Lerp clamped, Sign(0) == 1 and RoundToInt rounding halves to even.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (denormal), as the common engines define it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    // Equal within a tolerance scaled by the magnitudes, with a floor for values near zero.
    static bool Approximately(float a, float b);
    // Shortest signed difference target - current in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);
    static float Sign(float value);
    static float Abs(float value);
    static int Abs(int value);
    static float Min(float a, float b);
    static int Min(int a, int b);
    static float Max(float a, float b);
    static int Max(int a, int b);
    static float Sqrt(float value);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Pow(float base, float exponent);
    static float Floor(float value);
    static float Ceil(float value);
    // Halves go to the even neighbour: Round(2.5) == 2, Round(3.5) == 4.
    static float Round(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    static int RoundToInt(float value);
};

}  // namespace engine
