#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Reflection.h"
#include "platform/core/Vector2.h"
#include "platform/ui/SpriteShape.h"

namespace engine {

// One layer of a vector sprite's picture, drawn over the sprite's own shape in the order the
// parts are listed, so later parts cover earlier ones. Places and sizes are in the sprite's
// unit box: (0, 0) its upper-left corner, (1, 1) its lower-right, whatever size it is drawn at.
//   box shapes (circle is an ellipse filling its box, rectangle, ...)  fill `center` ± `size`/2,
//       turned by `rotation` about `center`
//   polygon  fills the outline through `points` [Limit: star-shaped about its centre point]
//   stroke   a line of `strokeWidth` through `points` in `fillColor`, with round joints and ends
struct SpritePart {
    SpriteShape shape = SpriteShape::Circle;
    Vector2 center{0.5f, 0.5f};
    Vector2 size{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, clockwise on screen
    std::vector<Vector2> points;
    Color fillColor = Color::White();
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // reference pixels, as the sprite's own; 0 draws no outline
    float strokeWidth = 0.06f;  // strokes: share of the sprite's shorter side
    float cornerRadius = 0.2f;  // rounded rectangles: share of the part's shorter side
    int starPoints = 5;         // stars only [Limit: >= 3]

    template <class R>
    static void Reflect(R& r) {
        r.Field("shape", &SpritePart::shape);
        r.Field("center", &SpritePart::center);
        r.Field("size", &SpritePart::size);
        r.Field("rotation", &SpritePart::rotation);
        r.Field("points", &SpritePart::points);
        r.Field("fillColor", &SpritePart::fillColor);
        r.Field("outlineColor", &SpritePart::outlineColor);
        r.Field("outlineWidth", &SpritePart::outlineWidth);
        r.Field("strokeWidth", &SpritePart::strokeWidth);
        r.Field("cornerRadius", &SpritePart::cornerRadius);
        r.Field("starPoints", &SpritePart::starPoints);
    }
};

}  // namespace engine
