/*
 * Implements a calendar time stored as ticks since 0001-01-01 plus a kind, and its conversions to
 * calendar fields, Unix seconds, ISO text and a packed 64-bit form. Field access goes through day
 * counts, while conversions between local time and UTC ask the C library for the zone offset at
 * chosen instants. A private flag marks the daylight pass of an hour that occurs twice, so that a
 * local time made from UTC can find its way back. Constructors and AddTicks keep ticks inside the
 * calendar by clamping, whereas the parsers return nothing for input they reject.
 */
#include "platform/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t TICKS_PER_SECOND = TimeSpan::TICKS_PER_SECOND;
constexpr std::int64_t TICKS_PER_DAY = TimeSpan::TICKS_PER_DAY;
constexpr std::int64_t SECONDS_PER_DAY = 86'400;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719'162;

// Layout of the packed form (bit-compatible with .NET): ticks in bits 0-61, kind above.
constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ull;
constexpr int KIND_SHIFT = 62;
// One past the largest value the tick bits can hold; adding it lets a slightly negative instant
// fit in them.
constexpr std::int64_t TICKS_CEILING = std::int64_t{1} << 62;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 / 400 gives 0 with
// remainder -1, so the result is corrected to -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp(ticks, DateTime::MIN_TICKS, DateTime::MAX_TICKS);
}

// Proleptic Gregorian calendar by era arithmetic (H. Hinnant's algorithms), counted from
// 0001-01-01.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month lengths before it regular.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March as 0, so 1 April gives (153 * 1 + 2) / 5 = 31 days.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year becomes 1969, era 4, year of era 369, day of year 306 and day of era
    // 135,080; 4 * 146,097 + 135,080 - 719,468 is 0, which leaves the epoch offset of 719,162.
    return era * 146'097 + dayOfEra - 719'468 + UNIX_EPOCH_DAYS;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Undoes DaysFromCivil step by step, with the same March-based year.
CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days - UNIX_EPOCH_DAYS + 719'468;
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t dayOfEra = z - era * 146'097;
    // Takes out the leap days before dividing by 365: day 135,080 becomes 135,080 - 92 + 3 - 0 =
    // 134,991, which gives year 369.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March: day of year 306 gives 1532 / 153 = 10, which the lines below turn
    // into January and a step to the next year.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table directly, so it must already be in 1..12.
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Whole seconds since 1970-01-01 00:00:00 on the same clock as the ticks.
std::int64_t UnixSecondsOf(std::int64_t ticks) {
    // Flooring keeps instants before 1970 in the right second: one tick before the epoch is second
    // -1, not 0.
    return FloorDiv(ticks - DateTime::UNIX_EPOCH_TICKS, TICKS_PER_SECOND);
}

struct ZoneState {
    std::int64_t offsetSeconds;
    bool daylight;
};

// The local time zone's offset and daylight flag in force at a UTC instant.
ZoneState ZoneAt(std::int64_t utcUnixSeconds) {
    const auto instant = static_cast<std::time_t>(utcUnixSeconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) {
        // When the C library cannot convert the instant, it is treated as having no offset and no
        // daylight time.
        return {0, false};
    }
    return {static_cast<std::int64_t>(local.tm_gmtoff), local.tm_isdst > 0};
}

// A zone offset maps local seconds L back to itself when it is in force at L - offset.
bool OffsetFits(std::int64_t localSeconds, std::int64_t offset) {
    return ZoneAt(localSeconds - offset).offsetSeconds == offset;
}

// The offset to subtract from a local time to reach UTC. A transition within a day of it
// is detected by comparing the offsets a day either side (offsets never exceed 14 h, so
// those instants lie before and after every reading of the local time). In a repeated hour
// the standard occurrence is taken unless the time is flagged as the daylight one; in a
// skipped hour the offset from before the jump is used, as .NET does.
std::int64_t UtcOffsetForLocal(std::int64_t localTicks, bool ambiguousDaylight) {
    const std::int64_t local = UnixSecondsOf(localTicks);
    const ZoneState before = ZoneAt(local - SECONDS_PER_DAY);
    const ZoneState after = ZoneAt(local + SECONDS_PER_DAY);
    if (before.offsetSeconds == after.offsetSeconds) {
        return before.offsetSeconds;
    }
    // Suppose the offset falls from 7200 to 3600 at instant U. Local U + 5400 maps to U - 1800
    // under the first and U + 1800 under the second, and both fit. If instead it rises from 3600
    // to 7200 at U, the same reading fits neither and the final return applies.
    const bool beforeFits = OffsetFits(local, before.offsetSeconds);
    const bool afterFits = OffsetFits(local, after.offsetSeconds);
    if (beforeFits && afterFits) {
        if (before.daylight == ambiguousDaylight) {
            return before.offsetSeconds;
        }
        return after.offsetSeconds;
    }
    if (afterFits) {
        return after.offsetSeconds;
    }
    return before.offsetSeconds;
}

// The value is meaningful only when this returns true, since a failure can leave it unset or
// partly built.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : DateTime(ticks, kind, false) {}

// The two constructors beside this one end here, so their ticks are clamped too. The daylight flag
// is dropped for any kind but Local.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind, bool ambiguousDaylight)
    : ticks(ClampTicks(ticks)),
      kind(kind),
      ambiguousDaylight(kind == DateTimeKind::Local && ambiguousDaylight) {}

// Fields are not checked one by one; an hour of 24 simply carries into the next day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(DaysFromCivil(year, month, day) * TICKS_PER_DAY +
                   ((hour * 60 + minute) * 60 + second) * TICKS_PER_SECOND,
               kind) {}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    const DateTime utc = DateTime(UNIX_EPOCH_TICKS, DateTimeKind::Utc).AddSeconds(seconds);
    if (kind == DateTimeKind::Local) {
        return utc.ToLocalTime();
    }
    // For a kind that is neither Utc nor Local the ticks stay as UTC and only the label changes;
    // ToUnixSeconds reads them back the same way.
    return DateTime(utc.ticks, kind);
}

double DateTime::ToUnixSeconds() const {
    const std::int64_t utcTicks = kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks;
    return static_cast<double>(utcTicks - UNIX_EPOCH_TICKS) / static_cast<double>(TICKS_PER_SECOND);
}

std::int64_t DateTime::ToBinary() const {
    if (kind != DateTimeKind::Local) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) |
                                         (static_cast<std::uint64_t>(kind) << KIND_SHIFT));
    }
    // A local time is packed as its UTC instant, so it denotes the same moment when unpacked in
    // another zone. Near the start of the calendar a positive offset can push it below zero, hence
    // the wrap.
    std::int64_t stored = ticks - UtcOffsetForLocal(ticks, ambiguousDaylight) * TICKS_PER_SECOND;
    if (stored < 0) {
        stored += TICKS_CEILING;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LOCAL_MASK);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    auto ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    if ((bits & LOCAL_MASK) == 0) {
        if (ticks > MAX_TICKS) {
            return std::nullopt;
        }
        // With the top bit clear the shift leaves only 0 or 1, so the cast cannot produce a larger
        // value.
        const auto kind = static_cast<DateTimeKind>(bits >> KIND_SHIFT);
        return DateTime(ticks, kind);
    }
    // The stored ticks are a UTC instant; one shortly before year 1 was wrapped by 2^62.
    if (ticks > TICKS_CEILING - TICKS_PER_DAY) {
        ticks -= TICKS_CEILING;
    }
    if (ticks < MIN_TICKS || ticks > MAX_TICKS) {
        // Instants just outside the calendar take the offset at its nearer end.
        const std::int64_t edge = ticks < MIN_TICKS ? MIN_TICKS : MAX_TICKS;
        ticks += UtcOffsetForLocal(edge, false) * TICKS_PER_SECOND;
        // Still negative after the offset, the reading moves on by one day, which keeps its time
        // of day; the range is then tested again.
        if (ticks < 0) {
            ticks += TICKS_PER_DAY;
        }
        if (ticks < MIN_TICKS || ticks > MAX_TICKS) {
            return std::nullopt;
        }
        return DateTime(ticks, DateTimeKind::Local);
    }
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}

// Does not report failure: when TryFromBinary refuses the value, the raw tick bits are used with
// no zone conversion and the constructor clamps them.
DateTime DateTime::FromBinary(std::int64_t packed) {
    if (auto value = TryFromBinary(packed)) {
        return *value;
    }
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto kind = (bits & LOCAL_MASK) != 0 ? DateTimeKind::Local
                                               : static_cast<DateTimeKind>(bits >> KIND_SHIFT);
    return DateTime(static_cast<std::int64_t>(bits & TICKS_MASK), kind);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length test must stay ahead of the indexed characters, because the short-circuit is what
    // stops a short text from being read past its end.
    if (!ParseDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
        !ParseDigits(text, 5, 2, month) || text[7] != '-' || !ParseDigits(text, 8, 2, day) ||
        (text[10] != 'T' && text[10] != ' ') || !ParseDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ParseDigits(text, 14, 2, minute) || text[16] != ':' ||
        !ParseDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // Runs before construction because the constructor would not refuse these values; year 0 and a
    // leap second of 60 are rejected here.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t fractionTicks = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::int64_t scale = TICKS_PER_SECOND;
        const std::size_t digitsStart = at;
        // Each digit is worth a tenth of the one before: with 10,000,000 ticks per second, ".25"
        // adds 2,000,000 and then 500,000. An eighth digit is not consumed, so the end check below
        // rejects the text.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - digitsStart < 7) {
            scale /= 10;
            fractionTicks += (text[at] - '0') * scale;
            ++at;
        }
        if (at == digitsStart) {
            return std::nullopt;
        }
    }
    // Text without a 'Z' is local time. A numeric offset such as "+02:00" is left unread and fails
    // the end check.
    DateTimeKind kind = DateTimeKind::Local;
    if (at < text.size() && text[at] == 'Z') {
        kind = DateTimeKind::Utc;
        ++at;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second, kind).AddTicks(fractionTicks);
}

std::string DateTime::ToIso8601() const {
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(),
                                   Hour(), Minute(), Second());
    const std::int64_t fraction = ticks % TICKS_PER_SECOND;
    // Skipped for whole seconds, where trimming would remove every digit and leave a bare dot.
    // Padding to seven places keeps leading zeros: 50,000 becomes "0050000", then "005".
    if (fraction != 0) {
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    if (kind == DateTimeKind::Utc) {
        text += "Z";
    }
    return text;
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).day;
}
int DateTime::Hour() const {
    // Clock fields come straight from the stored ticks with no zone conversion, so they read in
    // whatever kind the value has.
    return static_cast<int>(ticks / TimeSpan::TICKS_PER_HOUR % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks / TimeSpan::TICKS_PER_MINUTE % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks / TICKS_PER_SECOND % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks / TimeSpan::TICKS_PER_MILLISECOND % 1000);
}

DateTime DateTime::Date() const {
    // Subtracts the time of day. The kind is kept but the daylight flag is not, since midnight is
    // a different reading.
    return DateTime(ticks - ticks % TICKS_PER_DAY, kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    // Any kind other than Utc is read as local time here.
    const std::int64_t offset = UtcOffsetForLocal(ticks, ambiguousDaylight);
    return DateTime(ticks - offset * TICKS_PER_SECOND, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    const std::int64_t utcSeconds = UnixSecondsOf(ticks);
    const ZoneState zone = ZoneAt(utcSeconds);
    const std::int64_t localTicks = ticks + zone.offsetSeconds * TICKS_PER_SECOND;
    // The same local reading also occurs under another offset when the clock is set back
    // within a day of it; the daylight pass of such an hour must be remembered.
    bool repeated = false;
    // Standard time needs no flag, because UtcOffsetForLocal already picks it for a repeated hour
    // when the flag is false.
    if (zone.daylight) {
        const std::int64_t localSeconds = utcSeconds + zone.offsetSeconds;
        for (std::int64_t probe : {utcSeconds - SECONDS_PER_DAY, utcSeconds + SECONDS_PER_DAY}) {
            const std::int64_t other = ZoneAt(probe).offsetSeconds;
            // With the offset falling from 7200 to 3600 at U, the instant U - 1800 reads U + 5400.
            // The probe a day later finds 3600, which also fits that reading, so the time is
            // flagged.
            repeated = repeated || (other != zone.offsetSeconds && OffsetFits(localSeconds, other));
        }
    }
    return DateTime(localTicks, DateTimeKind::Local, repeated);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double limit = static_cast<double>(MAX_TICKS) / static_cast<double>(TICKS_PER_SECOND);
    // Bounded before scaling so that the rounded tick count stays within 64 bits; AddTicks then
    // clamps the sum to the calendar.
    const double bounded = std::clamp(seconds, -limit, limit);
    return AddTicks(std::llround(bounded * static_cast<double>(TICKS_PER_SECOND)));
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
    // ticks lies in the calendar, so saturating against its ends cannot overflow.
    const std::int64_t result = delta > MAX_TICKS - ticks   ? MAX_TICKS
                                : delta < MIN_TICKS - ticks ? MIN_TICKS
                                                            : ticks + delta;
    // A shifted time is a new reading, so the daylight flag survives only a zero delta.
    return DateTime(result, kind, ambiguousDaylight && delta == 0);
}

}  // namespace engine
