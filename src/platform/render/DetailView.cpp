#include "platform/render/DetailView.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RoundOutline.h"

namespace engine {

namespace {

// Below this clip w the place is at or behind the eye.
constexpr float LEAST_DEPTH = 1e-4f;

// The widest on-screen diameter each level draws within the tolerance.
std::array<float, PrimitiveMesh::DETAIL_COUNT> WidestPerLevel() {
    std::array<float, PrimitiveMesh::DETAIL_COUNT> widest{};
    for (std::size_t level = 0; level < widest.size(); ++level) {
        widest[level] = RoundOutline::WidestDiameter(PrimitiveMesh::ROUND_SEGMENTS[level]);
    }
    return widest;
}

}  // namespace

DetailView::DetailView(const CameraView& view, int heightPixels) {
    const Matrix4& clip = view.viewProjection;
    depthRow = {clip.At(3, 0), clip.At(3, 1), clip.At(3, 2)};
    depthOffset = clip.At(3, 3);
    // The view turns without scaling, so the length of the projection's vertical row is its
    // vertical scale whichever way the camera looks.
    const Vector3 verticalRow{clip.At(1, 0), clip.At(1, 1), clip.At(1, 2)};
    pixelsPerUnit = verticalRow.Magnitude() * 0.5f * static_cast<float>(heightPixels);
    // A point is in sight where -w <= x, y, z <= w in clip space: each side is w plus or minus
    // one of the other rows, scaled so that offsets are world distances.
    hasView = true;
    for (int row = 0; row < 3; ++row) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 normal{clip.At(3, 0) + sign * clip.At(row, 0),
                                 clip.At(3, 1) + sign * clip.At(row, 1),
                                 clip.At(3, 2) + sign * clip.At(row, 2)};
            const float length = normal.Magnitude();
            const float offset = clip.At(3, 3) + sign * clip.At(row, 3);
            sides[static_cast<std::size_t>(2 * row + (sign > 0 ? 0 : 1))] =
                length > 0.0f ? Side{normal / length, offset / length} : Side{};
        }
    }
}

bool DetailView::Shows(Vector3 centre, float radius) const {
    if (!hasView) {
        return true;
    }
    return std::all_of(sides.begin(), sides.end(), [&](const Side& side) {
        return Vector3::Dot(side.normal, centre) + side.offset >= -radius;
    });
}

float DetailView::PixelsAcross(Vector3 centre, float size) const {
    const float depth = Vector3::Dot(depthRow, centre) + depthOffset;
    if (pixelsPerUnit <= 0.0f || depth < LEAST_DEPTH) {
        return 0.0f;
    }
    return size * pixelsPerUnit / depth;
}

int DetailView::LevelFor(Vector3 centre, float size) const {
    static const std::array<float, PrimitiveMesh::DETAIL_COUNT> widest = WidestPerLevel();
    const float pixels = PixelsAcross(centre, size);
    if (pixels <= 0.0f) {
        return 0;
    }
    for (int level = PrimitiveMesh::DETAIL_COUNT - 1; level > 0; --level) {
        if (pixels <= widest[static_cast<std::size_t>(level)]) {
            return level;
        }
    }
    return 0;
}

}  // namespace engine
