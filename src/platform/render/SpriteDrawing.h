#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/ImageFillMask.h"
#include "platform/render/ScreenBox.h"
#include "platform/ui/VectorSprite.h"

struct ImDrawList;
struct ImFont;

namespace engine {

// Vector sprites as ImGui geometry. Every shape is a ring of points around the box centre
// that the centre can see whole (stars included), so it is drawn as a fan of triangles from
// the centre, each cut to the fill mask. An outline is the band between that ring and the same
// shape laid out in the box inset by the outline width; the fill then takes the inner ring, so
// a translucent fill never doubles over its outline. The sprite's parts follow in their order:
// a box shape laid out the same way in its own box, a fan of a polygon from its centre point,
// or a stroke of one quad per segment and a dot at every point (so a translucent stroke shows
// its joints darker).
//
// Triangles go straight into the draw list without ImGui's anti-aliased fringe: neighbouring
// fan triangles would otherwise show their seams.
class SpriteDrawing {
public:
    // Points per full turn of a circle at most; rounded corners take a quarter of a turn each.
    // A round shape takes as few as RoundOutline allows for its size on screen.
    static constexpr int CIRCLE_SEGMENTS = 48;
    static constexpr int FEWEST_CIRCLE_SEGMENTS = 8;
    // A star's inner points lie at this share of its outer radius.
    static constexpr float STAR_INNER_RADIUS = 0.45f;
    // A glyph's height as a share of the sprite's shorter side.
    static constexpr float GLYPH_HEIGHT = 0.6f;

    // The ring of a shape filling the box, starting at the top and going clockwise on screen.
    // `cornerRadius` is in pixels (rounded rectangles only); `starPoints` below 3 counts as 3;
    // `circleSegments` are the points a full turn of its round edges takes (see
    // CircleSegments). Empty for a polygon and a stroke: their points come with a sprite's part.
    static std::vector<Vector2> Ring(SpriteShape shape, const ScreenBox& box, float cornerRadius,
                                     int starPoints, int circleSegments);
    // The points per full turn for round edges of this radius in pixels, a multiple of 4 so
    // that corners take a quarter each.
    static int CircleSegments(float radiusPixels);

    // The sprite and its parts over the box, every colour multiplied by the tint; `pixelsPerUnit`
    // turns the sprite's outline width into screen pixels. Without a sprite, a plain rectangle in
    // the tint colour.
    static void DrawSprite(ImDrawList& drawList, const VectorSprite* sprite, const ScreenBox& box,
                           Color tint, float pixelsPerUnit, const ImageFillMask& mask);

    // The same geometry as DrawSprite, every colour replaced by `color` with its alpha multiplied
    // by the colour's own, so clear parts stay clear: the copy a shadow or an outline draws.
    static void DrawSilhouette(ImDrawList& drawList, const VectorSprite* sprite,
                               const ScreenBox& box, Color color, float pixelsPerUnit,
                               const ImageFillMask& mask);

    // One convex polygon in a flat colour, cut to the mask.
    static void FillConvex(ImDrawList& drawList, const std::vector<Vector2>& polygon, Color color,
                           const ImageFillMask& mask);

    // ImGui's packed colour; channels clamped to [0, 1].
    static unsigned int PackColor(Color color);

    // The glyph centred in the box, shrunk to fit its width, clipped to what a linear fill
    // leaves.
    static void DrawGlyph(ImDrawList& drawList, ImFont& font, std::string_view glyph,
                          const ScreenBox& box, Color color, const ImageFillMask& mask);
};

}  // namespace engine
