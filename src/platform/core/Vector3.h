/*
 * Defines a three-float value type with its axis constants, operators and compile-time arithmetic.
 * It depends on Vector2 in full so that the conversion from 2D can be defined inline, while the
 * conversion back lives in Vector2's source file. Functions that need square roots or clamping are
 * only declared here. Both conversions are explicit, so a z component is never dropped or invented
 * silently.
 */
#pragma once

#include "platform/core/Vector2.h"

namespace engine {

// Y up, X right, Z forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // z = 0.
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Index 0 is x, 1 is y and any other index gives z; there is no range check.
    float& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }
    float operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }

    float Magnitude() const;
    // Prefer this to Magnitude when comparing lengths, since it needs no square root; compare it
    // with the squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Vectors too short to normalise come back as zero.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Cross(Right, Up) is (0,0,1),
    // which is Forward. Parallel vectors give zero, and SignedAngle then takes the positive sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // A t outside [0, 1] runs past the end points: from z = 0 to z = 4, t = 2 gives z = 8. Lerp
    // clamps t before calling this.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees around axis, positive clockwise when looking along axis (left-handed).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
// Divides without testing d, so the caller must exclude zero first.
constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
// Approximate, as the common engines compare vectors: closer than 1e-5 units.
constexpr bool operator==(Vector3 a, Vector3 b) {
    // Compares against 1e-5 squared to avoid a square root. Two vectors that each equal a third
    // may still differ from one another.
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace engine
