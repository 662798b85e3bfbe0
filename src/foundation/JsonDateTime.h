#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "platform/content/JsonCodec.h"
#include "platform/core/DateTime.h"

namespace NimloExtension::Common {

// A date-time as the preference store keeps it: {"value":<packed 64-bit form>} (see
// DateTime::ToBinary), so a local time denotes the same instant after the zone changes.
struct JsonDateTime {
    std::int64_t value = 0;

    JsonDateTime() = default;
    explicit JsonDateTime(engine::DateTime dateTime) : value(dateTime.ToBinary()) {}

    // Nothing when the stored ticks fall outside the calendar.
    std::optional<engine::DateTime> ToDateTime() const {
        return engine::DateTime::TryFromBinary(value);
    }

    static auto JsonFields() {
        return std::tuple{engine::JsonField{"value", &JsonDateTime::value}};
    }
};

}  // namespace NimloExtension::Common
