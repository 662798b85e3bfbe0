/*
 * Computes the parts of the 3D vector maths that need square roots, trigonometry or clamping,
 * following the same scheme as the 2D version. Angles, projections and movement are built from the
 * dot product, the cross product and SqrMagnitude in the header. Degenerate lengths are caught
 * before a division.
 */
#include "platform/core/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

// Below this length a vector has no usable direction.
constexpr float NORMALIZE_EPSILON = 1e-5f;
// Below this product of squared lengths an angle is meaningless and reads as 0.
constexpr float ANGLE_EPSILON_SQR = 1e-15f;

}  // namespace

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length > NORMALIZE_EPSILON ? *this / length : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    // The zero-distance test also protects the division below when the step is negative.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < ANGLE_EPSILON_SQR) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only chooses the sign and need not be unit length. The size is the full angle
    // between the vectors, not the angle seen after flattening them onto the plane across the
    // axis.
    const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return vector;
    }
    return vector / std::sqrt(sqrLength) * maxLength;
}

// Dividing by the squared length means onNormal need not be normalised: (2,3,0) onto (0,2,0) is
// scaled by 6 / 4 and gives (0,3,0).
Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return Zero();
    }
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

// Removes the part along the normal, so (2,3,0) with normal (0,2,0) leaves (2,0,0). A near-zero
// normal projects to zero and returns the vector unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace engine
