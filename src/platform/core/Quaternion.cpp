/*
 * Builds, blends and decomposes rotations held as quaternions, taking and returning degrees but
 * working in radians. A quaternion and its negation are the same rotation, so comparisons use the
 * absolute dot product and blends flip one input when the dot is negative. The formulas expect
 * unit length, which is why blends and basis conversions end in Normalize. Input without a usable
 * direction or length yields the identity.
 */
#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

// Two unit quaternions whose |dot| exceeds this are the same rotation (about 0.16 degree).
constexpr float SAME_ROTATION_DOT = 1.0f - 1e-6f;
// Above this |dot| Slerp's sine weights lose precision; a normalised lerp is as good.
constexpr float SLERP_LINEAR_DOT = 0.9995f;
// |sin(pitch)| above this is gimbal lock: yaw and roll share one axis, roll is set to 0.
constexpr double GIMBAL_SIN = 0.9999995;

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Degrees wrapped into [0, 360); rounding must not leave 360 itself.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become
    // 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const auto result = static_cast<float>(wrapped);
    // A tiny negative such as -1e-9 wraps to just under 360 in double, then rounds to 360 as a
    // float.
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has the given columns (images of X, Y and Z).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first solves a component that the diagonal shows to be large. s is four times
    // that component, so the divisions stay away from zero. A half turn about Y has diagonal -1,
    // 1, -1 and trace -1; the third branch gives s = 4 and y = 1, the rest 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // EulerAngles assumes this same yaw, pitch, roll product, so the order must change in both
    // places together.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) *
           AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    // A quaternion stores half the angle: 90 degrees about Y gives sine and cosine of 45, so y and
    // w are both about 0.707.
    const double half = static_cast<double>(degrees) * Mathf::Deg2Rad * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    // With up parallel to forward there is no sideways direction, so up is ignored and the direct
    // rotation onto forward is used.
    if (right == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), f);
    }
    // Up is recomputed because the one passed in need not be perpendicular to forward, and
    // FromBasis needs perpendicular axes.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float dot = Vector3::Dot(a, b);
    if (dot >= SAME_ROTATION_DOT) {
        return Identity();
    }
    // For opposite vectors the cross product and 1 + dot both approach zero. Any perpendicular
    // axis serves for the half turn; crossing with Right fails when a lies along it, and Up then
    // takes over.
    if (dot <= -SAME_ROTATION_DOT) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // These components are the half-angle quaternion scaled by twice the cosine of the half angle,
    // so normalising gives the rotation without trigonometry. At 90 degrees the unit axis and w =
    // 1 both scale to about 0.707.
    return Normalize({axis.x, axis.y, axis.z, 1.0f + dot});
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength == 0.0f) {
        return Identity();
    }
    // Dividing the conjugate by the squared length keeps this a true inverse for quaternions that
    // are not unit length.
    return Scaled({-rotation.x, -rotation.y, -rotation.z, rotation.w}, 1.0f / sqrLength);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-6f) {
        return Identity();
    }
    return Scaled(q, 1.0f / length);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot is the cosine of half the angle, hence the doubling below. Capping it at 1 keeps
    // rounding from making acos return NaN.
    const float dot = std::min(std::abs(Dot(a, b)), 1.0f);
    return dot > SAME_ROTATION_DOT ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        // Negating b keeps its rotation but makes the blend take the shorter arc.
        b = Scaled(b, -1.0f);
        dot = -dot;
    }
    if (dot > SLERP_LINEAR_DOT) {
        return LerpUnclamped(a, b, t);
    }
    // For unit inputs the dot now lies between 0 and 0.9995, so theta is at least about 1.8
    // degrees and sinTheta cannot be zero.
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    const float weightB = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, weightA), Scaled(b, weightB)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Scaled(b, -1.0f);
    }
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle == 0.0f) {
        return to;
    }
    // An angle of 40 with a limit of 10 gives t = 0.25. The cap at 1 prevents overshoot, while a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
    // Rows of the rotation matrix of Ry(yaw) * Rx(pitch) * Rz(roll), in double so that
    // angles near the poles keep their precision.
    const double qx = x, qy = y, qz = z, qw = w;
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    const double sinPitch = std::clamp(2.0 * (qw * qx - qy * qz), -1.0, 1.0);
    double pitch, yaw, roll;
    if (std::abs(sinPitch) > GIMBAL_SIN) {
        pitch = std::copysign(std::numbers::pi / 2.0, sinPitch);
        // With roll fixed at 0, yaw carries the whole remaining turn. It is read from the matrix's
        // X column, because both arguments of the usual formula vanish here.
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        roll = 0.0;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    }
    const double toDegrees = 180.0 / std::numbers::pi;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees),
            WrapDegrees(roll * toDegrees)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    // Near zero rotation the axis is undefined and s would divide by almost nothing, so Right
    // stands in.
    axis = s < 1e-6f ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    const Vector3 u(rotation.x, rotation.y, rotation.z);
    // Expands the product of rotation, point and inverse for a unit quaternion. For 90 degrees
    // about Y and point (0, 0, 1), twiceCross is about (1.414, 0, 0); the last two terms add (1,
    // 0, 0) and (0, 0, -1), giving (1, 0, 0).
    const Vector3 twiceCross = Vector3::Cross(u, point) * 2.0f;
    return point + twiceCross * rotation.w + Vector3::Cross(u, twiceCross);
}

bool operator==(Quaternion a, Quaternion b) {
    // Equality has a tolerance and so is not transitive: a chain of equal neighbours can end in
    // rotations that differ.
    return std::abs(Quaternion::Dot(a, b)) > SAME_ROTATION_DOT;
}

}  // namespace engine
