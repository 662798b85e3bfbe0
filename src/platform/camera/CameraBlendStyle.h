#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// The shape of a blend between two shots over its time.
enum class CameraBlendStyle { Cut, EaseInOut, Linear };

inline constexpr std::array<EnumName<CameraBlendStyle>, 3> CAMERA_BLEND_STYLE_NAMES{{
    {CameraBlendStyle::Cut, "cut"},
    {CameraBlendStyle::EaseInOut, "easeInOut"},
    {CameraBlendStyle::Linear, "linear"},
}};
template <>
struct ValueCodec<CameraBlendStyle> : NamedEnumCodec<CameraBlendStyle, CAMERA_BLEND_STYLE_NAMES> {};

}  // namespace engine
