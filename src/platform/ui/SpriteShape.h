#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// The outlines a vector sprite can take; each fills the sprite's rectangle.
enum class SpriteShape { Circle, Rectangle, RoundedRectangle, Diamond, Star, Triangle };

inline constexpr std::array<EnumName<SpriteShape>, 6> SPRITE_SHAPE_NAMES{{
    {SpriteShape::Circle, "circle"},
    {SpriteShape::Rectangle, "rectangle"},
    {SpriteShape::RoundedRectangle, "roundedRectangle"},
    {SpriteShape::Diamond, "diamond"},
    {SpriteShape::Star, "star"},
    {SpriteShape::Triangle, "triangle"},
}};

template <>
struct ValueCodec<SpriteShape> : NamedEnumCodec<SpriteShape, SPRITE_SHAPE_NAMES> {};

}  // namespace engine
