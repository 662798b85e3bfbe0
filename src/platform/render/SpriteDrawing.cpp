/*
 * Draws vector sprites and glyphs into an ImGui draw list, cut to an image fill mask. DrawSprite
 * and DrawSilhouette differ only in the `paint` function they give DrawPainted, which draws the
 * sprite's body and then its parts in order, later ones on top. Shapes become rings of points,
 * rings become convex pieces, and each piece goes through FillConvex, which clips it to every
 * region of the mask before Emit writes triangles. Glyphs take their own path, as text is clipped
 * by a rectangle.
 */
#include "platform/render/SpriteDrawing.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "platform/render/RoundOutline.h"

namespace engine {

namespace {

constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
// Straight up on a y-down screen; growing angles turn clockwise there.
constexpr float TOP = -0.25f * TURN;
// A glyph may take this share of the sprite's width before it is shrunk.
constexpr float GLYPH_MAX_WIDTH = 0.9f;

Vector2 OnEllipse(Vector2 centre, Vector2 radii, float angle) {
    return {centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)};
}

// Adds a quarter turn with both ends included, so `segments` pieces give one point more.
// `segments` must be at least 1, since the loop runs once even for 0 and divides by it.
void AddArc(std::vector<Vector2>& ring, Vector2 centre, float radius, float fromAngle,
            int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float angle = fromAngle + 0.25f * TURN * static_cast<float>(i) / segments;
        ring.push_back(OnEllipse(centre, Vector2(radius, radius), angle));
    }
}

float ClampedCornerRadius(const ScreenBox& box, float cornerRadius) {
    // A radius past half the shorter side would make the corners overlap: a 40 by 20 box asked for
    // 30 gets 10. The box must not be inside out, as clamp needs its upper bound to be no less
    // than 0.
    return std::clamp(cornerRadius, 0.0f, 0.5f * std::min(box.Width(), box.Height()));
}

std::vector<Vector2> RoundedRing(const ScreenBox& box, float cornerRadius, int circleSegments) {
    const float radius = ClampedCornerRadius(box, cornerRadius);
    // Each corner takes a quarter of the circle's segments, so the count should be a multiple of
    // 4, as CircleSegments gives; 24 makes 4 corners of 7 points.
    const int segments = circleSegments / 4;
    std::vector<Vector2> ring;
    ring.reserve(4 * static_cast<std::size_t>(segments + 1));
    // The arcs follow each other clockwise from the upper-right corner, and the straight edges
    // arise where one arc's last point joins the next one's first. A radius of 0 still gives every
    // point, so the count does not depend on the radius.
    AddArc(ring, {box.max.x - radius, box.min.y + radius}, radius, TOP, segments);
    AddArc(ring, {box.max.x - radius, box.max.y - radius}, radius, 0.0f, segments);
    AddArc(ring, {box.min.x + radius, box.max.y - radius}, radius, 0.25f * TURN, segments);
    AddArc(ring, {box.min.x + radius, box.min.y + radius}, radius, 0.5f * TURN, segments);
    return ring;
}

std::vector<Vector2> EllipseRing(const ScreenBox& box, int segments) {
    const Vector2 radii(box.Width() * 0.5f, box.Height() * 0.5f);
    std::vector<Vector2> ring;
    ring.reserve(static_cast<std::size_t>(segments));
    // Stops short of the full turn: the ring is closed by whoever draws it, and a repeated first
    // point would add an edge of no length.
    for (int i = 0; i < segments; ++i) {
        ring.push_back(
            OnEllipse(box.Centre(), radii, TOP + TURN * static_cast<float>(i) / segments));
    }
    return ring;
}

// The segments the round edges of a shape filling the box take: an ellipse by its longer
// radius, a rounded rectangle by its corners'.
int ShapeSegments(SpriteShape shape, const ScreenBox& box, float cornerRadius) {
    const float radius = shape == SpriteShape::RoundedRectangle
                             ? ClampedCornerRadius(box, cornerRadius)
                             : 0.5f * std::max(box.Width(), box.Height());
    return SpriteDrawing::CircleSegments(radius);
}

std::vector<Vector2> StarRing(const ScreenBox& box, int points) {
    const int tips = std::max(points, 3);
    const Vector2 outer(box.Width() * 0.5f, box.Height() * 0.5f);
    const Vector2 inner = outer * SpriteDrawing::STAR_INNER_RADIUS;
    std::vector<Vector2> ring;
    ring.reserve(2 * tips);
    for (int i = 0; i < 2 * tips; ++i) {
        // Tips and notches alternate at half a tip's spacing: 5 tips make 10 points 36 degrees
        // apart, the even ones on the outer ellipse. The first tip points straight up.
        const float angle = TOP + 0.5f * TURN * static_cast<float>(i) / tips;
        ring.push_back(OnEllipse(box.Centre(), i % 2 == 0 ? outer : inner, angle));
    }
    return ring;
}

// A star has notches, so a fan from one of its corners would spill outside it. FillRing cuts it
// into triangles instead.
bool IsConvex(SpriteShape shape) {
    return shape != SpriteShape::Star;
}

// Writes the polygon as a triangle fan from its first point.
void Emit(ImDrawList& drawList, const std::vector<Vector2>& polygon, ImU32 color) {
    // The polygon must be convex and have at least three points; FillConvex checks the count after
    // clipping.
    const int count = static_cast<int>(polygon.size());
    // The space reserved must match what is written below exactly. Five points make three
    // triangles, so 9 indices and 5 vertices.
    drawList.PrimReserve(3 * (count - 2), count);
    // Read after reserving: a full 16-bit index range restarts the numbering.
    const ImDrawIdx first = static_cast<ImDrawIdx>(drawList._VtxCurrentIdx);
    // Points every vertex at a white texel of the font texture, so plain shapes and text can share
    // one texture and keep their own colours.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    for (const Vector2& point : polygon) {
        drawList.PrimWriteVtx(ImVec2(point.x, point.y), uv, color);
    }
    for (int i = 1; i + 1 < count; ++i) {
        drawList.PrimWriteIdx(first);
        drawList.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        drawList.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
}

void FillRing(ImDrawList& drawList, SpriteShape shape, const std::vector<Vector2>& ring,
              Vector2 centre, Color color, const ImageFillMask& mask) {
    if (IsConvex(shape)) {
        SpriteDrawing::FillConvex(drawList, ring, color, mask);
        return;
    }
    // One triangle per edge, from the centre; the remainder joins the last point back to the
    // first.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SpriteDrawing::FillConvex(drawList, {centre, ring[i], ring[(i + 1) % ring.size()]}, color,
                                  mask);
    }
}

// The band between two rings of the same shape and point count.
void FillBand(ImDrawList& drawList, const std::vector<Vector2>& outer,
              const std::vector<Vector2>& inner, Color color, const ImageFillMask& mask) {
    // Each edge and its partner on the inner ring bound a four-sided piece, split here into two
    // triangles. `inner` is read at the outer ring's indices, so it must not have fewer points.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        SpriteDrawing::FillConvex(drawList, {outer[i], outer[next], inner[next]}, color, mask);
        SpriteDrawing::FillConvex(drawList, {outer[i], inner[next], inner[i]}, color, mask);
    }
}

// Points turned about `centre` by `degrees`, clockwise on a y-down screen.
std::vector<Vector2> Turned(std::vector<Vector2> points, Vector2 centre, float degrees) {
    // No turn returns the points untouched, without any rounding from the sums below.
    if (degrees == 0.0f) {
        return points;
    }
    const float angle = degrees * TURN / 360.0f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    for (Vector2& point : points) {
        const Vector2 offset = point - centre;
        // At 90 degrees an offset of (1, 0) becomes (0, 1), from the right of the centre to below
        // it. `offset` is taken first because both new coordinates need the old ones.
        point = {centre.x + offset.x * cosine - offset.y * sine,
                 centre.y + offset.x * sine + offset.y * cosine};
    }
    return points;
}

// How a shape that fills a box looks, in screen pixels and final colours.
struct BoxShapeLook {
    SpriteShape shape;
    Color fill;
    Color outline;
    float outlineWidth;
    float cornerRadius;
    int starPoints;
};

// The outline lies inside the box: the outer ring follows the box, the inner one is inset by the
// outline's width, and the band between them takes the outline colour. The fill covers only the
// inner ring, so a translucent outline does not show the fill beneath it.
void DrawBoxShape(ImDrawList& drawList, const BoxShapeLook& look, const ScreenBox& box,
                  float degrees, const ImageFillMask& mask) {
    const Vector2 centre = box.Centre();
    // The inner ring of an outline keeps the outer one's points, so the band pairs them up.
    const int segments = ShapeSegments(look.shape, box, look.cornerRadius);
    const std::vector<Vector2> outer =
        Turned(SpriteDrawing::Ring(look.shape, box, look.cornerRadius, look.starPoints, segments),
               centre, degrees);
    // Without a visible outline the fill takes the whole outer ring, leaving no gap where the band
    // would have been.
    if (look.outlineWidth <= 0.0f || look.outline.a <= 0.0f) {
        FillRing(drawList, look.shape, outer, centre, look.fill, mask);
        return;
    }
    // The corner radius shrinks with the inset so both curves share a centre: radius 12 with an
    // outline of 3 leaves 9. The inset is even on opposite sides, so both rings also turn about
    // the same point.
    const std::vector<Vector2> inner =
        Turned(SpriteDrawing::Ring(look.shape, box.Inset(look.outlineWidth),
                                   std::max(look.cornerRadius - look.outlineWidth, 0.0f),
                                   look.starPoints, segments),
               centre, degrees);
    FillBand(drawList, outer, inner, look.outline, mask);
    FillRing(drawList, look.shape, inner, centre, look.fill, mask);
}

// A round dot of `diameter` at `centre`: the joints and ends of strokes.
void FillDot(ImDrawList& drawList, Vector2 centre, float diameter, Color color,
             const ImageFillMask& mask) {
    const Vector2 half(diameter * 0.5f, diameter * 0.5f);
    SpriteDrawing::FillConvex(
        drawList,
        EllipseRing({centre - half, centre + half}, SpriteDrawing::CircleSegments(half.x)), color,
        mask);
}

// The line through `path`, `width` wide, with round joints and ends.
void FillStroke(ImDrawList& drawList, const std::vector<Vector2>& path, float width, Color color,
                const ImageFillMask& mask) {
    if (width <= 0.0f || path.empty()) {
        return;
    }
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 along = path[i + 1] - path[i];
        // Two equal points in a row have no direction to take a side from. The dots below still
        // mark the place, so a path of a single point comes out as a dot.
        if (along.SqrMagnitude() <= 0.0f) {
            continue;
        }
        const Vector2 direction = along.Normalized();
        // The direction turned a quarter and scaled to half the width, so the strip reaches
        // equally far to both sides of the line.
        const Vector2 side = Vector2(-direction.y, direction.x) * (width * 0.5f);
        SpriteDrawing::FillConvex(
            drawList, {path[i] + side, path[i + 1] + side, path[i + 1] - side, path[i] - side},
            color, mask);
    }
    for (const Vector2& point : path) {
        FillDot(drawList, point, width, color, mask);
    }
}

// The mean of the corners, not the centre of the area. The list must not be empty, as its size is
// the divisor.
Vector2 Centroid(const std::vector<Vector2>& points) {
    Vector2 sum = Vector2::Zero();
    for (const Vector2& point : points) {
        sum = sum + point;
    }
    return sum / static_cast<float>(points.size());
}

// A part's points from its sprite's unit box onto the screen.
std::vector<Vector2> OnScreen(const std::vector<Vector2>& points, const ScreenBox& box) {
    std::vector<Vector2> placed;
    placed.reserve(points.size());
    for (const Vector2& point : points) {
        // In an 80 by 40 box whose upper-left corner is at (10, 10), the point (0.25, 0.5) lands
        // at (30, 30).
        placed.push_back({box.min.x + point.x * box.Width(), box.min.y + point.y * box.Height()});
    }
    return placed;
}

template <class Paint>
void DrawPolygon(ImDrawList& drawList, const SpritePart& part, const ScreenBox& box,
                 const Paint& paint, float outlineWidth, const ImageFillMask& mask) {
    std::vector<Vector2> corners = OnScreen(part.points, box);
    if (corners.size() < 3) {
        return;
    }
    const Vector2 centre = Centroid(corners);
    const Color fill = paint(part.fillColor);
    // A fan around the mean of the corners lets some notched outlines fill correctly, not just
    // convex ones; every edge must be in plain sight of that point.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        SpriteDrawing::FillConvex(drawList, {centre, corners[i], corners[(i + 1) % corners.size()]},
                                  fill, mask);
    }
    const Color outline = paint(part.outlineColor);
    if (outlineWidth > 0.0f && outline.a > 0.0f) {
        // Repeating the first corner makes the stroke run along the closing edge too. It has to
        // come after the fill, whose loop already wraps round by itself.
        corners.push_back(corners.front());
        FillStroke(drawList, corners, outlineWidth, outline, mask);
    }
}

template <class Paint>
void DrawPart(ImDrawList& drawList, const SpritePart& part, const ScreenBox& box,
              const Paint& paint, float pixelsPerUnit, const ImageFillMask& mask) {
    // Outline widths are in sprite units and scale by `pixelsPerUnit`, while a stroke's width
    // below is a share of the box's shorter side and grows with the box.
    const float outlineWidth = part.outlineWidth * pixelsPerUnit;
    switch (part.shape) {
        case SpriteShape::Polygon:
            DrawPolygon(drawList, part, box, paint, outlineWidth, mask);
            return;
        case SpriteShape::Stroke:
            FillStroke(drawList, OnScreen(part.points, box),
                       part.strokeWidth * std::min(box.Width(), box.Height()),
                       paint(part.fillColor), mask);
            return;
        default:
            break;
    }
    // Centre and size are shares of the sprite's box: size 0.5 in a box 80 wide gives a part 40
    // wide, reaching 20 to each side of its centre.
    const Vector2 centre(box.min.x + part.center.x * box.Width(),
                         box.min.y + part.center.y * box.Height());
    // A negative size counts as positive, which keeps the part's box the right way round for the
    // corner clamping and the inset.
    const Vector2 half(0.5f * std::abs(part.size.x) * box.Width(),
                       0.5f * std::abs(part.size.y) * box.Height());
    const ScreenBox partBox{centre - half, centre + half};
    // The radius is a share of the part's shorter side, at most half: 0.25 on a 40 by 20 part
    // gives 5 pixels.
    const float cornerRadius =
        std::clamp(part.cornerRadius, 0.0f, 0.5f) * std::min(partBox.Width(), partBox.Height());
    DrawBoxShape(drawList,
                 {part.shape, paint(part.fillColor), paint(part.outlineColor), outlineWidth,
                  cornerRadius, part.starPoints},
                 partBox, part.rotation, mask);
}

// `paint` maps a colour of the sprite to the one drawn, so tinting and silhouettes share all the
// geometry. It is applied to every fill and outline before anything is drawn with it.
template <class Paint>
void DrawPainted(ImDrawList& drawList, const VectorSprite* sprite, const ScreenBox& box,
                 const Paint& paint, float pixelsPerUnit, const ImageFillMask& mask) {
    // With no sprite the whole box is filled with what `paint` makes of white. A plain rectangle's
    // ring does not use the radius, star points or segments, hence the zeros.
    if (!sprite) {
        SpriteDrawing::FillConvex(drawList,
                                  SpriteDrawing::Ring(SpriteShape::Rectangle, box, 0.0f, 0, 0),
                                  paint(Color::White()), mask);
        return;
    }
    const float cornerRadius =
        std::clamp(sprite->CornerRadius(), 0.0f, 0.5f) * std::min(box.Width(), box.Height());
    // The body fills the box unturned and goes first, so the parts lie over it.
    DrawBoxShape(drawList,
                 {sprite->Shape(), paint(sprite->FillColor()), paint(sprite->OutlineColor()),
                  sprite->OutlineWidth() * pixelsPerUnit, cornerRadius, sprite->StarPoints()},
                 box, 0.0f, mask);
    for (const SpritePart& part : sprite->Parts()) {
        DrawPart(drawList, part, box, paint, pixelsPerUnit, mask);
    }
}

}  // namespace

int SpriteDrawing::CircleSegments(float radiusPixels) {
    const int wanted = std::clamp(RoundOutline::SegmentsFor(radiusPixels), FEWEST_CIRCLE_SEGMENTS,
                                  CIRCLE_SEGMENTS);
    // Rounds up to a multiple of 4, so that a rounded rectangle can share the segments out evenly
    // among its corners: 13 becomes 16, and 16 stays.
    return (wanted + 3) / 4 * 4;
}

// Returns the outline's corners clockwise on screen, without repeating the first. Polygons and
// strokes give an empty ring, as they are drawn from their own points; a rectangle leaves the
// switch for the corners at the end.
std::vector<Vector2> SpriteDrawing::Ring(SpriteShape shape, const ScreenBox& box,
                                         float cornerRadius, int starPoints, int circleSegments) {
    const Vector2 centre = box.Centre();
    switch (shape) {
        case SpriteShape::Circle:
            return EllipseRing(box, circleSegments);
        case SpriteShape::RoundedRectangle:
            return RoundedRing(box, cornerRadius, circleSegments);
        case SpriteShape::Diamond:
            return {{centre.x, box.min.y},
                    {box.max.x, centre.y},
                    {centre.x, box.max.y},
                    {box.min.x, centre.y}};
        case SpriteShape::Star:
            return StarRing(box, starPoints);
        case SpriteShape::Triangle:
            return {{centre.x, box.min.y}, box.max, {box.min.x, box.max.y}};
        case SpriteShape::Polygon:
        case SpriteShape::Stroke:
            return {};
        case SpriteShape::Rectangle:
            break;
    }
    return {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
}

void SpriteDrawing::DrawSprite(ImDrawList& drawList, const VectorSprite* sprite,
                               const ScreenBox& box, Color tint, float pixelsPerUnit,
                               const ImageFillMask& mask) {
    // The tint is multiplied into each of the sprite's own colours, so their differences still
    // show.
    DrawPainted(
        drawList, sprite, box, [tint](Color own) { return own * tint; }, pixelsPerUnit, mask);
}

void SpriteDrawing::DrawSilhouette(ImDrawList& drawList, const VectorSprite* sprite,
                                   const ScreenBox& box, Color color, float pixelsPerUnit,
                                   const ImageFillMask& mask) {
    DrawPainted(
        drawList, sprite, box,
        [color](Color own) {
            // Only alpha is kept from the sprite's own colour: 0.5 under a silhouette alpha of 0.8
            // draws at 0.4, and what was invisible stays so.
            return Color{color.r, color.g, color.b, color.a * own.a};
        },
        pixelsPerUnit, mask);
}

// `polygon` must be convex, since the clipped pieces are written as fans. A mask with several
// regions draws one piece for each, and one without regions draws nothing.
void SpriteDrawing::FillConvex(ImDrawList& drawList, const std::vector<Vector2>& polygon,
                               Color color, const ImageFillMask& mask) {
    const ImU32 packed = PackColor(color);
    // Tested after packing to 8 bits, so an alpha too small to show, such as 0.001, is dropped
    // before any clipping is done.
    if ((packed & IM_COL32_A_MASK) == 0) {
        return;
    }
    for (const ImageFillMask::Region& region : mask.Regions()) {
        const std::vector<Vector2> piece = ImageFillMask::Clip(polygon, region);
        // Clipping can leave nothing, or too few points to enclose an area.
        if (piece.size() >= 3) {
            Emit(drawList, piece, packed);
        }
    }
}

unsigned int SpriteDrawing::PackColor(Color color) {
    // ImGui limits each channel to the range 0 to 1 as it packs, so colours brightened past 1 by a
    // tint do not spill into their neighbours.
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

void SpriteDrawing::DrawGlyph(ImDrawList& drawList, ImFont& font, std::string_view glyph,
                              const ScreenBox& box, Color color, const ImageFillMask& mask) {
    const ImU32 packed = PackColor(color);
    if (glyph.empty() || mask.Empty() || (packed & IM_COL32_A_MASK) == 0) {
        return;
    }
    const char* begin = glyph.data();
    const char* end = begin + glyph.size();
    float size = GLYPH_HEIGHT * std::min(box.Width(), box.Height());
    const float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x;
    if (width > GLYPH_MAX_WIDTH * box.Width()) {
        // Text width grows in step with its size, so one scaling is enough: 120 pixels in a box
        // 100 wide may take 90, and the size is multiplied by 0.75.
        size *= GLYPH_MAX_WIDTH * box.Width() / width;
    }
    // Measured again because the size may have changed; centring by the first measurement would
    // push a shrunken glyph up and to the left.
    const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    const Vector2 centre = box.Centre();
    const ImVec2 position(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f);
    const ScreenBox& clip = mask.LinearBounds();
    // A clip rectangle costs a draw command of its own, so only a cut glyph pays for one.
    const bool cut = !(clip.min == box.min && clip.max == box.max);
    if (cut) {
        // The last argument intersects this rectangle with the one already in force, so a glyph
        // cannot show outside an enclosing clip.
        drawList.PushClipRect(ImVec2(clip.min.x, clip.min.y), ImVec2(clip.max.x, clip.max.y), true);
    }
    drawList.AddText(&font, size, position, packed, begin, end);
    // The pop must follow the same condition as the push, or the draw list's clip stack would go
    // out of step for whatever is drawn next.
    if (cut) {
        drawList.PopClipRect();
    }
}

}  // namespace engine
