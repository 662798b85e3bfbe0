#pragma once

#include <array>

#include "platform/core/Vector3.h"
#include "platform/render/CameraView.h"

namespace engine {

// Picks the level of detail of a round part's mesh from how big it shows on screen: the
// coarsest mesh whose outline stays as close to the true one as RoundOutline allows looks the
// same as the finest. A small good across the mart is a few pixels wide and needs a handful of
// segments; the same good in a close-up gets them all. It also tells the parts wholly out of
// sight, which need not be drawn at all.
class DetailView {
public:
    // Every part at full detail.
    DetailView() = default;
    // Seen through `view` on a viewport `heightPixels` tall.
    DetailView(const CameraView& view, int heightPixels);

    // False when a ball of `radius` around `centre` lies wholly outside the view; without a
    // view, everything shows.
    bool Shows(Vector3 centre, float radius) const;
    // The level (0 is the finest) for a part about `size` world units across around `centre`.
    int LevelFor(Vector3 centre, float size) const;
    // How many pixels across a part of that size at that place shows; 0 when unknown (no
    // view, or the place is not in front of the eye).
    float PixelsAcross(Vector3 centre, float size) const;

private:
    // The six sides of the view, each as a normal pointing in and its offset (x, y, z, w).
    struct Side {
        Vector3 normal;
        float offset = 0.0f;
    };

    std::array<Side, 6> sides{};
    bool hasView = false;
    // Clip w of a point: the distance in front of the eye (perspective) or 1 (orthographic).
    Vector3 depthRow;
    float depthOffset = 0.0f;
    // Pixels a world unit covers at w = 1.
    float pixelsPerUnit = 0.0f;
};

}  // namespace engine
