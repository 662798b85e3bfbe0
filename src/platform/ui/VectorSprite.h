#pragma once

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/SpritePart.h"
#include "platform/ui/SpriteShape.h"

namespace engine {

// An icon described in data instead of a bitmap: a filled shape with an optional outline, then
// its parts (ellipses, polygons, strokes) layered over it, then an optional glyph (a short text
// such as "$" or "+") drawn centred on top.
class VectorSprite : public Asset {
public:
    SpriteShape Shape() const { return shape; }
    // In reference-screen pixels (720 x 1280 layout); an image may stretch it.
    Vector2 Size() const { return size; }
    Color FillColor() const { return fillColor; }
    Color OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    float CornerRadius() const { return cornerRadius; }
    int StarPoints() const { return starPoints; }
    const std::vector<SpritePart>& Parts() const { return parts; }
    const std::string& Glyph() const { return glyph; }
    Color GlyphColor() const { return glyphColor; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("shape", &VectorSprite::shape);
        r.Field("size", &VectorSprite::size);
        r.Field("fillColor", &VectorSprite::fillColor);
        r.Field("outlineColor", &VectorSprite::outlineColor);
        r.Field("outlineWidth", &VectorSprite::outlineWidth);
        r.Field("cornerRadius", &VectorSprite::cornerRadius);
        r.Field("starPoints", &VectorSprite::starPoints);
        r.Field("parts", &VectorSprite::parts);
        r.Field("glyph", &VectorSprite::glyph);
        r.Field("glyphColor", &VectorSprite::glyphColor);
    }

private:
    SpriteShape shape = SpriteShape::Rectangle;
    Vector2 size{64.0f, 64.0f};
    Color fillColor = Color::White();
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // pixels; 0 draws no outline
    float cornerRadius = 0.2f;  // rounded rectangles: share of the shorter side [Limit: 0..0.5]
    int starPoints = 5;         // stars only [Limit: >= 3]
    std::vector<SpritePart> parts;
    std::string glyph;  // UTF-8; empty draws none
    Color glyphColor = Color::Black();
};

}  // namespace engine
