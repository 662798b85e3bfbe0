#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// The outlines a vector sprite or one of its parts can take. The first six fill their rectangle
// (a circle stretched to it is an ellipse); a polygon and a stroke follow a part's points, so a
// sprite's own shape of either draws nothing but the sprite's parts.
enum class SpriteShape {
    Circle,
    Rectangle,
    RoundedRectangle,
    Diamond,
    Star,
    Triangle,
    Polygon,
    Stroke
};

inline constexpr std::array<EnumName<SpriteShape>, 8> SPRITE_SHAPE_NAMES{{
    {SpriteShape::Circle, "circle"},
    {SpriteShape::Rectangle, "rectangle"},
    {SpriteShape::RoundedRectangle, "roundedRectangle"},
    {SpriteShape::Diamond, "diamond"},
    {SpriteShape::Star, "star"},
    {SpriteShape::Triangle, "triangle"},
    {SpriteShape::Polygon, "polygon"},
    {SpriteShape::Stroke, "stroke"},
}};

template <>
struct ValueCodec<SpriteShape> : NamedEnumCodec<SpriteShape, SPRITE_SHAPE_NAMES> {};

}  // namespace engine
