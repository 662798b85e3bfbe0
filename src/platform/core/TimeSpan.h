/*
 * Stores a duration as one signed 64-bit tick count. Sums, differences and comparisons work on
 * that integer and so stay exact, while the Total methods convert to double.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed duration in ticks of 100 ns, as DateTime counts them.
class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    // 864,000,000,000 ticks, beyond the range of 32 bits.
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare number is not taken for a duration.
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks(ticks) {}

    // Rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr double TotalSeconds() const {
        return static_cast<double>(ticks) / static_cast<double>(TICKS_PER_SECOND);
    }
    // The whole duration in this unit, not a clock field: 90 seconds give 1.5.
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    // Orders by ticks and also supplies equality.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

}  // namespace engine
