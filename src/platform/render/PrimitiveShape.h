#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// The meshes the renderer can draw a part with; every shape fills the unit cube before the
// part's size scales it (a plane is the unit square in XZ, facing up).
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone, Plane };

inline constexpr std::array<EnumName<PrimitiveShape>, 6> PRIMITIVE_SHAPE_NAMES{{
    {PrimitiveShape::Box, "box"},
    {PrimitiveShape::Sphere, "sphere"},
    {PrimitiveShape::Cylinder, "cylinder"},
    {PrimitiveShape::Capsule, "capsule"},
    {PrimitiveShape::Cone, "cone"},
    {PrimitiveShape::Plane, "plane"},
}};

template <>
struct ValueCodec<PrimitiveShape> : NamedEnumCodec<PrimitiveShape, PRIMITIVE_SHAPE_NAMES> {};

}  // namespace engine
