#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// The local axis a capsule's height runs along.
enum class CapsuleDirection { X, Y, Z };

inline constexpr std::array<EnumName<CapsuleDirection>, 3> CAPSULE_DIRECTION_NAMES{{
    {CapsuleDirection::X, "x"},
    {CapsuleDirection::Y, "y"},
    {CapsuleDirection::Z, "z"},
}};

template <>
struct ValueCodec<CapsuleDirection> : NamedEnumCodec<CapsuleDirection, CAPSULE_DIRECTION_NAMES> {};

}  // namespace engine
