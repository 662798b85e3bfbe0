/*
 * Converts between a DateTime and text that carries its own UTC offset. Format takes the offset
 * from the gap between the local reading and the same instant in UTC. Parse cuts the text at the
 * offset sign, reads both halves, removes the offset to reach UTC and converts that to the clock
 * of the machine doing the reading.
 */
#include "services/RoundTripDateTime.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/core/TimeSpan.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

constexpr std::size_t TIME_OF_DAY_END = 19;  // just after "YYYY-MM-DDTHH:MM:SS"

// "+HH:MM" or "-HH:MM" as signed minutes.
std::optional<int> OffsetMinutes(std::string_view text) {
    // The size test comes first, so the indexing after it stays inside the text.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') {
        return std::nullopt;
    }
    for (std::size_t i : {1u, 2u, 4u, 5u}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 14 || minutes > 59) {
        return std::nullopt;
    }
    // The sign is applied to the whole total, so "-05:30" gives -330 and not -270.
    const int total = hours * 60 + minutes;
    return text[0] == '-' ? -total : total;
}

}  // namespace

std::string RoundTripDateTime::Format(DateTime local) {
    const DateTime time = local.Kind() == DateTimeKind::Local ? local : local.ToLocalTime();
    const std::int64_t offsetMinutes =
        (time - time.ToUniversalTime()).Ticks() / TimeSpan::TICKS_PER_MINUTE;
    const std::int64_t fraction = time.Ticks() % TimeSpan::TICKS_PER_SECOND;
    const std::int64_t offset = std::llabs(offsetMinutes);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02lld:%02lld",
                  time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second(),
                  static_cast<long long>(fraction), offsetMinutes < 0 ? '-' : '+',
                  static_cast<long long>(offset / 60), static_cast<long long>(offset % 60));
    return text;
}

std::optional<DateTime> RoundTripDateTime::Parse(std::string_view text) {
    // The search starts behind the time of day, or the hyphens of the date would pass for an
    // offset sign. In "2026-12-25T19:50:42.1234567+01:00" it finds index 27.
    const std::size_t sign =
        text.size() > TIME_OF_DAY_END ? text.find_first_of("+-", TIME_OF_DAY_END) : text.npos;
    if (sign == text.npos) {
        const std::optional<DateTime> plain = DateTime::ParseIso8601(text);
        if (!plain) {
            return std::nullopt;
        }
        // Without "Z" the text is a local clock reading already.
        return plain->Kind() == DateTimeKind::Utc ? plain->ToLocalTime()
                                                  : DateTime(plain->Ticks(), DateTimeKind::Local);
    }
    const std::optional<int> offset = OffsetMinutes(text.substr(sign));
    const std::optional<DateTime> clock = DateTime::ParseIso8601(text.substr(0, sign));
    if (!offset || !clock) {
        return std::nullopt;
    }
    // A local reading is UTC plus the offset, so the offset is subtracted: 19:50 at +01:00 becomes
    // 18:50 UTC.
    const DateTime utc(clock->Ticks() - *offset * TimeSpan::TICKS_PER_MINUTE, DateTimeKind::Utc);
    return utc.ToLocalTime();
}
