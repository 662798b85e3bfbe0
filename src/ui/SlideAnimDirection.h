/*
 * Ties each slide direction to a lower-case word and hands the table to NamedEnumCodec, which
 * serves as the enum's ValueCodec.
 */
#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace NimloExtension::GUI::Animation {

// The screen edge a panel slides in from or out to.
enum class SlideAnimDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

// The size is written out, so a new direction needs its own row and a larger count here.
inline constexpr std::array<engine::EnumName<SlideAnimDirection>, 4> SLIDE_ANIM_DIRECTION_NAMES{{
    {SlideAnimDirection::Left, "left"},
    {SlideAnimDirection::Right, "right"},
    {SlideAnimDirection::Up, "up"},
    {SlideAnimDirection::Down, "down"},
}};

}  // namespace NimloExtension::GUI::Animation

template <>
struct engine::ValueCodec<NimloExtension::GUI::Animation::SlideAnimDirection>
    : engine::NamedEnumCodec<NimloExtension::GUI::Animation::SlideAnimDirection,
                             NimloExtension::GUI::Animation::SLIDE_ANIM_DIRECTION_NAMES> {};
