#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

// Which stat a row of the upgrade screen refers to.
enum class StatsName : int {
    Stack = 0,
    Speed = 1,
};

namespace engine {

inline constexpr std::array<EnumName<StatsName>, 2> STATS_NAME_NAMES{{
    {StatsName::Stack, "Stack"},
    {StatsName::Speed, "Speed"},
}};

template <>
struct ValueCodec<StatsName> : NamedEnumCodec<StatsName, STATS_NAME_NAMES> {};

}  // namespace engine
