#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Below this squared length a segment counts as a point.
constexpr float POINT_SEGMENT = 1e-12f;
// Closer samples than this add nothing for shapes of the game's size.
constexpr float MIN_SWEEP_SPACING = 0.01f;
// Added to the absolute rotation terms of the box test so that nearly parallel edges, whose
// cross product is almost zero, cannot fake a separating axis out of rounding.
constexpr float PARALLEL_SLACK = 1e-6f;

float SegmentSegmentDistanceSquared(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= POINT_SEGMENT && e <= POINT_SEGMENT) {
        return Vector3::Dot(r, r);
    }
    if (a <= POINT_SEGMENT) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= POINT_SEGMENT) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).SqrMagnitude();
}

// `point` in the box's own frame (box centred on the origin).
float PointBoxDistanceSquared(Vector3 point, Vector3 halfExtents) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::max(0.0f, std::fabs(point[i]) - halfExtents[i]);
        sum += outside * outside;
    }
    return sum;
}

// The segment origin + t * direction, t in [0, 1], in the box's own frame. The squared
// distance is convex and quadratic between the values of t where the segment crosses a face
// plane, so the minimum of each piece, found in closed form, gives the exact answer.
float SegmentBoxDistanceSquared(Vector3 origin, Vector3 direction, Vector3 halfExtents) {
    float breaks[8] = {0.0f, 1.0f};  // 1 stays last: every break inserted lies below it
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (direction[i] == 0.0f) {
            continue;
        }
        for (const float face : {-halfExtents[i], halfExtents[i]}) {
            const float t = (face - origin[i]) / direction[i];
            if (t > 0.0f && t < 1.0f) {
                // Insertion keeps the few breaks sorted as they come.
                int at = count++;
                for (; at > 0 && breaks[at - 1] > t; --at) {
                    breaks[at] = breaks[at - 1];
                }
                breaks[at] = t;
            }
        }
    }
    float best = std::min(PointBoxDistanceSquared(origin, halfExtents),
                          PointBoxDistanceSquared(origin + direction, halfExtents));
    for (int k = 0; k + 1 < count; ++k) {
        const float from = breaks[k];
        const float to = breaks[k + 1];
        const float middle = (from + to) * 0.5f;
        float quadratic = 0.0f;
        float linear = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float at = origin[i] + direction[i] * middle;
            if (std::fabs(at) <= halfExtents[i]) {
                continue;  // inside this slab over the whole piece
            }
            const float offset = origin[i] - std::copysign(halfExtents[i], at);
            quadratic += direction[i] * direction[i];
            linear += 2.0f * direction[i] * offset;
        }
        if (quadratic > 0.0f) {
            const float t = std::clamp(-linear / (2.0f * quadratic), from, to);
            best = std::min(best, PointBoxDistanceSquared(origin + direction * t, halfExtents));
        }
    }
    return best;
}

bool CapsuleTouchesBox(const ColliderShape& capsule, const ColliderShape& box) {
    const Quaternion toBox = Quaternion::Inverse(box.rotation);
    const Vector3 a = toBox * (capsule.pointA - box.center);
    const Vector3 b = toBox * (capsule.pointB - box.center);
    return SegmentBoxDistanceSquared(a, b - a, box.halfExtents) <= capsule.radius * capsule.radius;
}

// Separating axes of two oriented boxes: three face normals of each and their nine cross
// products.
bool BoxesTouch(const ColliderShape& a, const ColliderShape& b) {
    const std::array<Vector3, 3> axesA = RotatedAxes(a.rotation);
    const std::array<Vector3, 3> axesB = RotatedAxes(b.rotation);
    float rotation[3][3];
    float absolute[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = Vector3::Dot(axesA[i], axesB[j]);
            absolute[i][j] = std::fabs(rotation[i][j]) + PARALLEL_SLACK;
        }
    }
    const Vector3 between = b.center - a.center;
    const float t[3] = {Vector3::Dot(between, axesA[0]), Vector3::Dot(between, axesA[1]),
                        Vector3::Dot(between, axesA[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb.x * absolute[i][0] + eb.y * absolute[i][1] + eb.z * absolute[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * absolute[0][j] + ea.y * absolute[1][j] + ea.z * absolute[2][j];
        const float distance =
            t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
        if (std::fabs(distance) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absolute[i2][j] + ea[i2] * absolute[i1][j];
            const float rb = eb[j1] * absolute[i][j2] + eb[j2] * absolute[i][j1];
            const float distance = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
            if (std::fabs(distance) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// How thin a shape is at its thinnest: how far a sweep may step without missing it.
float Thickness(const ColliderShape& shape) {
    if (shape.kind == ColliderShape::Kind::Capsule) {
        return shape.radius;
    }
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

ColliderShape Translated(ColliderShape shape, Vector3 offset) {
    shape.center += offset;
    shape.pointA += offset;
    shape.pointB += offset;
    return shape;
}

}  // namespace

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return BoxesTouch(a, b);
    }
    if (a.kind == Kind::Box) {
        return CapsuleTouchesBox(b, a);
    }
    if (b.kind == Kind::Box) {
        return CapsuleTouchesBox(a, b);
    }
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistanceSquared(a.pointA, a.pointB, b.pointA, b.pointB) <= reach * reach;
}

bool ShapesOverlapAlong(const ColliderShape& moving, Vector3 path, const ColliderShape& still) {
    if (path.SqrMagnitude() == 0.0f) {
        return ShapesOverlap(moving, still);
    }
    const float spacing =
        std::max(MIN_SWEEP_SPACING, (Thickness(moving) + Thickness(still)) * 0.5f);
    const int samples =
        std::clamp(static_cast<int>(std::ceil(path.Magnitude() / spacing)), 1, MAX_SWEEP_SAMPLES);
    // From where it is now back along the path: the common answer comes first.
    for (int s = samples; s >= 1; --s) {
        const float back = 1.0f - static_cast<float>(s) / static_cast<float>(samples);
        if (ShapesOverlap(Translated(moving, path * -back), still)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
