#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/ScreenBox.h"
#include "platform/ui/Image.h"

namespace engine {

// The part of an image that its fill leaves visible, as a union of convex regions so that any
// convex piece of a shape can be cut to it exactly:
//   horizontal  from the left edge, fill amount x width
//   vertical    from the bottom edge, fill amount x height
//   radial      a wedge about the centre starting straight up and turning clockwise (a clock
//               face), fill amount x 360 degrees, cut into pieces of at most 90 degrees so
//               every piece stays convex
// Simple images and full fills keep everything; an amount of 0 keeps nothing.
class ImageFillMask {
public:
    // Keeps the points p with Dot(p - point, normal) >= 0.
    struct HalfPlane {
        Vector2 point;
        Vector2 normal;
    };
    using Region = std::vector<HalfPlane>;

    ImageFillMask(const ScreenBox& box, ImageFill method, float amount);

    bool Empty() const { return regions.empty(); }
    const std::vector<Region>& Regions() const { return regions; }
    // What a horizontal or vertical fill leaves of the box; the whole box otherwise. Text over
    // the image (a sprite's glyph) is clipped to it.
    const ScreenBox& LinearBounds() const { return linearBounds; }

    // The convex polygon cut to one region; fewer than 3 points when nothing is left.
    static std::vector<Vector2> Clip(std::vector<Vector2> polygon, const Region& region);

private:
    void AddRadialWedge(const ScreenBox& box, float amount);

    std::vector<Region> regions;
    ScreenBox linearBounds;
};

}  // namespace engine
