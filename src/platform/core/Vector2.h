/*
 * Defines a two-float value type with its constants, operators and the simple arithmetic that can
 * run at compile time. Functions that need a square root, a clamp or Vector3's members are only
 * declared here and are defined in the source file. Vectors are passed by value, so only
 * Normalize, the mutable index operator and the compound assignments change an existing one.
 */
#pragma once

namespace engine {

// A forward declaration is enough here. Vector3.h includes this header, so including it back would
// make a cycle.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z.
    explicit Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x and any other index gives y; there is no range check.
    float& operator[](int index) { return index == 0 ? x : y; }
    float operator[](int index) const { return index == 0 ? x : y; }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Vectors too short to normalise come back as zero.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // A t outside [0, 1] extrapolates: from (0,0) to (10,0) with t = 1.5 gives (15,0). Lerp clamps
    // t first.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive counter-clockwise, in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
// Does not test d, so callers must rule out zero themselves, as Normalized and MoveTowards do.
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
// Approximate, as the common engines compare vectors: closer than 1e-5 units.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // 1e-10 is 1e-5 squared, which saves a square root. The relation is not transitive, so do not
    // use it to build keys or groups.
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace engine
