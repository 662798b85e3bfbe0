#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day as a count of 100 ns ticks since 0001-01-01 00:00:00,
// labelled with the clock it is read on. Stored date-times use the packed 64-bit form of
// ToBinary, which must stay bit-compatible with .NET's DateTime.ToBinary so that values the
// game stored earlier still read. Local conversions follow the operating system's time-zone
// rules (TZ, re-read after tzset()) with the offset in force at the instant concerned.
class DateTime {
public:
    static constexpr std::int64_t MIN_TICKS = 0;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // ticks are clamped to [MIN_TICKS, MAX_TICKS].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields out of their calendar ranges are a programming error; text from outside goes
    // through ParseIso8601, which checks them.
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }
    // Unix seconds denote an instant: a Local result is that instant on the local clock,
    // Utc and Unspecified ones carry the UTC ticks.
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind);
    // The instant in Unix seconds; Unspecified counts as UTC.
    double ToUnixSeconds() const;

    // Packed form: bits 0-61 ticks, bits 62-63 kind. A Local value is stored as the ticks of
    // its UTC instant (plus 2^62 when negative) so that it reads back as the same instant
    // wherever and whenever it is read.
    std::int64_t ToBinary() const;
    // Values whose ticks fall outside the calendar are clamped into it; use TryFromBinary
    // to notice them.
    static DateTime FromBinary(std::int64_t packed);
    static std::optional<DateTime> TryFromBinary(std::int64_t packed);

    // "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD HH:MM:SS" (local), with an optional fraction of a
    // second ".fffffff" and an optional trailing "Z" (UTC). Nothing for any other text.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS", a fraction only when there is one, "Z" when Utc.
    std::string ToIso8601() const;

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;

    // Unspecified is read as local time, as .NET does.
    DateTime ToUniversalTime() const;
    // Unspecified is read as UTC, as .NET does.
    DateTime ToLocalTime() const;

    // Rounded to the nearest tick; results are clamped to the calendar.
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(std::int64_t delta) const;
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    // Compares ticks only, ignoring the kind, as .NET does.
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    DateTime(std::int64_t ticks, DateTimeKind kind, bool ambiguousDaylight);

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    // A local time inside a repeated hour that denotes its first (daylight) occurrence, so
    // that converting it back to UTC picks the right offset.
    bool ambiguousDaylight = false;
};

}  // namespace engine
