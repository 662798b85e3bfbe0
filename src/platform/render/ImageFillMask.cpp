/*
 * Turns a fill method and amount into convex regions, each a list of half-planes, and cuts
 * polygons to them. The constructor picks the regions and the linear bounds; Clip then applies the
 * planes of one region in turn, so a caller clips its polygon once per region and draws every
 * piece that remains.
 */
#include "platform/render/ImageFillMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float QUARTER_TURN = std::numbers::pi_v<float> * 0.5f;
// Straight up on a y-down screen; growing angles turn clockwise there.
constexpr float RADIAL_ORIGIN = -QUARTER_TURN;

Vector2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// A true distance only while the normal has unit length, as all normals built here do; positive is
// the kept side.
float SignedDistance(Vector2 point, const ImageFillMask::HalfPlane& plane) {
    return Vector2::Dot(point - plane.point, plane.normal);
}

std::vector<Vector2> ClipToPlane(const std::vector<Vector2>& polygon,
                                 const ImageFillMask::HalfPlane& plane) {
    std::vector<Vector2> kept;
    // Cutting a convex polygon with one line adds at most one corner.
    kept.reserve(polygon.size() + 1);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 from = polygon[i];
        const Vector2 to = polygon[(i + 1) % polygon.size()];
        const float fromDistance = SignedDistance(from, plane);
        const float toDistance = SignedDistance(to, plane);
        if (fromDistance >= 0.0f) {
            kept.push_back(from);
        }
        if ((fromDistance >= 0.0f) != (toDistance >= 0.0f)) {
            // The signs differ, so the divisor is never zero. Distances of 3 and -1 give t = 3 /
            // 4, the point where the edge meets the line.
            const float t = fromDistance / (fromDistance - toDistance);
            kept.push_back(Vector2::LerpUnclamped(from, to, t));
        }
    }
    return kept;
}

}  // namespace

ImageFillMask::ImageFillMask(const ScreenBox& box, ImageFill method, float amount)
    : linearBounds(box) {
    if (method == ImageFill::Simple || amount >= 1.0f) {
        // A region without planes cuts nothing away, so Clip hands the polygon back whole.
        regions.emplace_back();
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    switch (method) {
        case ImageFill::Horizontal:
            // A box from x = 100 to 300 filled to 0.25 ends at 150, and the plane there faces
            // left.
            linearBounds.max.x = box.min.x + box.Width() * amount;
            regions.push_back({{linearBounds.max, Vector2(-1.0f, 0.0f)}});
            break;
        case ImageFill::Vertical:
            linearBounds.min.y = box.max.y - box.Height() * amount;
            regions.push_back({{linearBounds.min, Vector2(0.0f, 1.0f)}});
            break;
        case ImageFill::Radial:
            AddRadialWedge(box, amount);
            break;
        case ImageFill::Simple:
            break;
    }
}

void ImageFillMask::AddRadialWedge(const ScreenBox& box, float amount) {
    const Vector2 centre = box.Centre();
    const float end = RADIAL_ORIGIN + amount * 4.0f * QUARTER_TURN;
    // An amount of 0.6 runs from -90 to 126 degrees and gives three regions, of 90, 90 and 36
    // degrees.
    for (float start = RADIAL_ORIGIN; start < end; start += QUARTER_TURN) {
        const Vector2 first = Direction(start);
        const Vector2 last = Direction(std::min(start + QUARTER_TURN, end));
        // Clockwise of the first ray and anticlockwise of the last one.
        regions.push_back(
            {{centre, Vector2(-first.y, first.x)}, {centre, Vector2(last.y, -last.x)}});
    }
}

std::vector<Vector2> ImageFillMask::Clip(std::vector<Vector2> polygon, const Region& region) {
    for (const HalfPlane& plane : region) {
        if (polygon.size() < 3) {
            break;
        }
        polygon = ClipToPlane(polygon, plane);
    }
    return polygon;
}

}  // namespace engine
