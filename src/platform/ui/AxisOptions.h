#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// Which axes an on-screen joystick may move along.
enum class AxisOptions { Both, Horizontal, Vertical };

inline constexpr std::array<EnumName<AxisOptions>, 3> AXIS_OPTIONS_NAMES{{
    {AxisOptions::Both, "both"},
    {AxisOptions::Horizontal, "horizontal"},
    {AxisOptions::Vertical, "vertical"},
}};

template <>
struct ValueCodec<AxisOptions> : NamedEnumCodec<AxisOptions, AXIS_OPTIONS_NAMES> {};

}  // namespace engine
