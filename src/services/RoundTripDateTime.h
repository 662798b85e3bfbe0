#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

// The round-trip text of a local date-time the ad service stores: the date and the time joined
// by "T", seven fractional digits of seconds, then the UTC offset in force at that instant
// ("2026-12-25T19:50:42.1234567+01:00"), the form earlier versions of the game wrote.
class RoundTripDateTime {
public:
    static std::string Format(engine::DateTime local);
    // The same instant on the local clock; also takes the offset-less forms of
    // DateTime::ParseIso8601. Nothing for any other text.
    static std::optional<engine::DateTime> Parse(std::string_view text);
};
