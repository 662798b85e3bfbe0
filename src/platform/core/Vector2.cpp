/*
 * Computes the parts of the 2D vector maths that need square roots, trigonometry or Vector3's full
 * definition. Lengths come from SqrMagnitude, and the angle, distance and movement functions build
 * on that. Near-zero lengths are tested before a division, so degenerate input yields zero or the
 * target instead of NaN.
 */
#include "platform/core/Vector2.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Vector3.h"

namespace engine {

namespace {

// Below this length a vector has no usable direction.
constexpr float NORMALIZE_EPSILON = 1e-5f;
// Below this squared length of both vectors an angle is meaningless and reads as 0.
constexpr float ANGLE_EPSILON_SQR = 1e-15f;

}  // namespace

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    return length > NORMALIZE_EPSILON ? *this / length : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Returns target exactly once it is within reach, so repeated calls settle without overshoot. From
// (0,0) to (3,4) with a step of 1 the result is (0.6, 0.8). A negative step moves away from the
// target.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < ANGLE_EPSILON_SQR) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign is that of the 2D cross product: (1,0) to (0,1) gives +90, and exactly opposite
    // vectors give +180.
    const float sign = from.x * to.y - from.y * to.x < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqrLength = vector.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return vector;
    }
    return vector / std::sqrt(sqrLength) * maxLength;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace engine
