#include "platform/render/SpriteDrawing.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
// Straight up on a y-down screen; growing angles turn clockwise there.
constexpr float TOP = -0.25f * TURN;
constexpr int CORNER_SEGMENTS = SpriteDrawing::CIRCLE_SEGMENTS / 4;
// A glyph may take this share of the sprite's width before it is shrunk.
constexpr float GLYPH_MAX_WIDTH = 0.9f;

Vector2 OnEllipse(Vector2 centre, Vector2 radii, float angle) {
    return {centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)};
}

void AddArc(std::vector<Vector2>& ring, Vector2 centre, float radius, float fromAngle) {
    for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
        const float angle = fromAngle + 0.25f * TURN * static_cast<float>(i) / CORNER_SEGMENTS;
        ring.push_back(OnEllipse(centre, Vector2(radius, radius), angle));
    }
}

std::vector<Vector2> RoundedRing(const ScreenBox& box, float cornerRadius) {
    const float radius = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(box.Width(), box.Height()));
    std::vector<Vector2> ring;
    ring.reserve(4 * (CORNER_SEGMENTS + 1));
    AddArc(ring, {box.max.x - radius, box.min.y + radius}, radius, TOP);
    AddArc(ring, {box.max.x - radius, box.max.y - radius}, radius, 0.0f);
    AddArc(ring, {box.min.x + radius, box.max.y - radius}, radius, 0.25f * TURN);
    AddArc(ring, {box.min.x + radius, box.min.y + radius}, radius, 0.5f * TURN);
    return ring;
}

std::vector<Vector2> EllipseRing(const ScreenBox& box) {
    const Vector2 radii(box.Width() * 0.5f, box.Height() * 0.5f);
    std::vector<Vector2> ring;
    ring.reserve(SpriteDrawing::CIRCLE_SEGMENTS);
    for (int i = 0; i < SpriteDrawing::CIRCLE_SEGMENTS; ++i) {
        ring.push_back(
            OnEllipse(box.Centre(), radii,
                      TOP + TURN * static_cast<float>(i) / SpriteDrawing::CIRCLE_SEGMENTS));
    }
    return ring;
}

std::vector<Vector2> StarRing(const ScreenBox& box, int points) {
    const int tips = std::max(points, 3);
    const Vector2 outer(box.Width() * 0.5f, box.Height() * 0.5f);
    const Vector2 inner = outer * SpriteDrawing::STAR_INNER_RADIUS;
    std::vector<Vector2> ring;
    ring.reserve(2 * tips);
    for (int i = 0; i < 2 * tips; ++i) {
        const float angle = TOP + 0.5f * TURN * static_cast<float>(i) / tips;
        ring.push_back(OnEllipse(box.Centre(), i % 2 == 0 ? outer : inner, angle));
    }
    return ring;
}

bool IsConvex(SpriteShape shape) {
    return shape != SpriteShape::Star;
}

// Writes the polygon as a triangle fan from its first point.
void Emit(ImDrawList& drawList, const std::vector<Vector2>& polygon, ImU32 color) {
    const int count = static_cast<int>(polygon.size());
    drawList.PrimReserve(3 * (count - 2), count);
    // Read after reserving: a full 16-bit index range restarts the numbering.
    const ImDrawIdx first = static_cast<ImDrawIdx>(drawList._VtxCurrentIdx);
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
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SpriteDrawing::FillConvex(drawList, {centre, ring[i], ring[(i + 1) % ring.size()]}, color,
                                  mask);
    }
}

// The band between two rings of the same shape and point count.
void FillBand(ImDrawList& drawList, const std::vector<Vector2>& outer,
              const std::vector<Vector2>& inner, Color color, const ImageFillMask& mask) {
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        SpriteDrawing::FillConvex(drawList, {outer[i], outer[next], inner[next]}, color, mask);
        SpriteDrawing::FillConvex(drawList, {outer[i], inner[next], inner[i]}, color, mask);
    }
}

}  // namespace

std::vector<Vector2> SpriteDrawing::Ring(SpriteShape shape, const ScreenBox& box,
                                         float cornerRadius, int starPoints) {
    const Vector2 centre = box.Centre();
    switch (shape) {
        case SpriteShape::Circle:
            return EllipseRing(box);
        case SpriteShape::RoundedRectangle:
            return RoundedRing(box, cornerRadius);
        case SpriteShape::Diamond:
            return {{centre.x, box.min.y},
                    {box.max.x, centre.y},
                    {centre.x, box.max.y},
                    {box.min.x, centre.y}};
        case SpriteShape::Star:
            return StarRing(box, starPoints);
        case SpriteShape::Triangle:
            return {{centre.x, box.min.y}, box.max, {box.min.x, box.max.y}};
        case SpriteShape::Rectangle:
            break;
    }
    return {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
}

void SpriteDrawing::DrawSprite(ImDrawList& drawList, const VectorSprite* sprite,
                               const ScreenBox& box, Color tint, float pixelsPerUnit,
                               const ImageFillMask& mask) {
    if (!sprite) {
        FillConvex(drawList, Ring(SpriteShape::Rectangle, box, 0.0f, 0), tint, mask);
        return;
    }
    const SpriteShape shape = sprite->Shape();
    const float cornerRadius =
        std::clamp(sprite->CornerRadius(), 0.0f, 0.5f) * std::min(box.Width(), box.Height());
    const std::vector<Vector2> outer = Ring(shape, box, cornerRadius, sprite->StarPoints());
    const float outlineWidth = sprite->OutlineWidth() * pixelsPerUnit;
    const Color outlineColor = sprite->OutlineColor() * tint;
    if (outlineWidth <= 0.0f || outlineColor.a <= 0.0f) {
        FillRing(drawList, shape, outer, box.Centre(), sprite->FillColor() * tint, mask);
        return;
    }
    const std::vector<Vector2> inner =
        Ring(shape, box.Inset(outlineWidth), std::max(cornerRadius - outlineWidth, 0.0f),
             sprite->StarPoints());
    FillBand(drawList, outer, inner, outlineColor, mask);
    FillRing(drawList, shape, inner, box.Centre(), sprite->FillColor() * tint, mask);
}

void SpriteDrawing::FillConvex(ImDrawList& drawList, const std::vector<Vector2>& polygon,
                               Color color, const ImageFillMask& mask) {
    const ImU32 packed = PackColor(color);
    if ((packed & IM_COL32_A_MASK) == 0) {
        return;
    }
    for (const ImageFillMask::Region& region : mask.Regions()) {
        const std::vector<Vector2> piece = ImageFillMask::Clip(polygon, region);
        if (piece.size() >= 3) {
            Emit(drawList, piece, packed);
        }
    }
}

unsigned int SpriteDrawing::PackColor(Color color) {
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
        size *= GLYPH_MAX_WIDTH * box.Width() / width;
    }
    const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    const Vector2 centre = box.Centre();
    const ImVec2 position(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f);
    const ScreenBox& clip = mask.LinearBounds();
    // A clip rectangle costs a draw command of its own, so only a cut glyph pays for one.
    const bool cut = !(clip.min == box.min && clip.max == box.max);
    if (cut) {
        drawList.PushClipRect(ImVec2(clip.min.x, clip.min.y), ImVec2(clip.max.x, clip.max.y), true);
    }
    drawList.AddText(&font, size, position, packed, begin, end);
    if (cut) {
        drawList.PopClipRect();
    }
}

}  // namespace engine
