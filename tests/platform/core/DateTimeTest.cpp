/*
 * Checks date-times counted in ticks of 100 nanoseconds: their calendar fields, ISO text,
 * arithmetic, conversion between local time and UTC, and packed 64-bit form. Results that depend
 * on the local zone are tested by choosing one through UseZone before the conversion, since the
 * zone in force at that moment decides the offset. The fixture's LocalZone member spans the whole
 * test body, so a zone chosen in one test does not carry over to the next.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include <string>
#include "support/LocalZone.h"

namespace engine {
namespace {

constexpr std::int64_t TICKS_PER_HOUR = TimeSpan::TICKS_PER_HOUR;
// 2020-01-01 00:00:00, computed independently from the calendar.
constexpr std::int64_t NEW_YEAR_2020_TICKS = 637'134'336'000'000'000;

// POSIX zone rules, so that the tests need no zone database: Central Europe moves to summer
// time on the last Sunday of March at 02:00 and back on the last Sunday of October at 03:00.
constexpr const char* CENTRAL_EUROPE = "CET-1CEST,M3.5.0,M10.5.0/3";
// In POSIX rules the number is what must be added to local time to get UTC, so the sign looks
// reversed: EST5 is five hours behind UTC, and JST-9 is nine ahead.
constexpr const char* US_EAST = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* JAPAN = "JST-9";

// Runs each test under a chosen local zone and restores the machine's afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    static void UseZone(const char* zone) { LocalZone::Use(zone); }

private:
    // Nothing reads this member; its lifetime does the work. It is built before the test body can
    // call UseZone and destroyed after the body ends.
    LocalZone machineZone;
};

TEST_F(DateTimeTest, PackedFormMatchesDotNetBitForBit) {
    UseZone(JAPAN);
    struct Case {
        DateTime value;
        std::uint64_t packed;
    };
    // The top two bits hold the kind and the lower 62 the ticks. The same instant thus starts with
    // 08 when unspecified, 48 with bit 62 set for UTC and 88 with bit 63 set for local time. In
    // the last row, nine hours before tick 0 becomes 2^62 minus nine hours of ticks.
    const Case cases[] = {
        {DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Unspecified), 0x08D7'8E4D'8B7C'0000ull},
        {DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0x48D7'8E4D'8B7C'0000ull},
        // A local time is stored as its UTC instant: 09:00 in Japan is midnight UTC.
        {DateTime(2020, 1, 1, 9, 0, 0, DateTimeKind::Local), 0x88D7'8E4D'8B7C'0000ull},
        {DateTime::MinValue(), 0},
        // Local midnight of year 1 lies before the calendar in UTC, so it wraps by 2^62.
        {DateTime(0, DateTimeKind::Local),
         0x8000'0000'0000'0000ull | ((1ull << 62) - 9 * 36'000'000'000ull)},
    };
    for (const Case& c : cases) {
        // Compared as unsigned because the constants with bit 63 set do not fit a signed 64-bit
        // integer.
        EXPECT_EQ(static_cast<std::uint64_t>(c.value.ToBinary()), c.packed) << c.value.ToIso8601();
        const DateTime read = DateTime::FromBinary(static_cast<std::int64_t>(c.packed));
        EXPECT_EQ(read.Ticks(), c.value.Ticks()) << c.value.ToIso8601();
        EXPECT_EQ(read.Kind(), c.value.Kind()) << c.value.ToIso8601();
    }
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0).Ticks(), NEW_YEAR_2020_TICKS);
}

TEST_F(DateTimeTest, LocalTimeStoredBeforeAZoneChangeReadsAsTheSameInstant) {
    UseZone(JAPAN);
    const DateTime stored(2026, 12, 23, 8, 0, 0, DateTimeKind::Local);
    const std::int64_t packed = stored.ToBinary();
    const DateTime storedInstant = stored.ToUniversalTime();

    // 08:00 in Japan is 23:00 UTC on the day before, and five hours less gives 18:00 in the
    // eastern US. The clock reading changes with the zone, but the instant does not.
    UseZone(US_EAST);
    const DateTime read = DateTime::FromBinary(packed);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.ToIso8601(), "2026-12-22T18:00:00");
    EXPECT_EQ(read.ToUniversalTime().Ticks(), storedInstant.Ticks());
    // The packed form holds UTC ticks, so packing again in the new zone gives the same number.
    EXPECT_EQ(read.ToBinary(), packed);
}

TEST_F(DateTimeTest, UtcOffsetIsTheOneInForceAtThatInstant) {
    UseZone(CENTRAL_EUROPE);
    struct Case {
        const char* utc;
        const char* local;
    };
    // The last two instants are one second apart, but their local readings jump from 01:59:59 to
    // 03:00:00, because the offset grows from one hour to two between them.
    const Case cases[] = {
        {"2020-01-15T12:00:00Z", "2020-01-15T13:00:00"},  // winter, +1
        {"2020-07-15T12:00:00Z", "2020-07-15T14:00:00"},  // summer, +2
        {"2020-03-29T00:59:59Z", "2020-03-29T01:59:59"},  // just before the spring jump
        {"2020-03-29T01:00:00Z", "2020-03-29T03:00:00"},  // just after it
    };
    for (const Case& c : cases) {
        const DateTime utc = *DateTime::ParseIso8601(c.utc);
        const DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local.ToIso8601(), c.local) << c.utc;
        EXPECT_EQ(local.ToUniversalTime().ToIso8601(), c.utc) << c.utc;
        EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local) << c.utc;
    }
}

TEST_F(DateTimeTest, BothPassesOfARepeatedHourSurviveThePackedForm) {
    UseZone(CENTRAL_EUROPE);
    // On 2020-10-25 the clocks go from 03:00 summer time back to 02:00: 02:30 happens twice.
    for (const char* utcText : {"2020-10-25T00:30:00Z", "2020-10-25T01:30:00Z"}) {
        // The first instant is 00:30 UTC plus two hours, the second 01:30 UTC plus one, so both
        // read 02:30. The local text cannot tell them apart; the packed form can, because it
        // stores the UTC ticks.
        const DateTime utc = *DateTime::ParseIso8601(utcText);
        const DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local.ToIso8601(), "2020-10-25T02:30:00") << utcText;
        EXPECT_EQ(local.ToBinary(),
                  utc.Ticks() | static_cast<std::int64_t>(0x8000'0000'0000'0000ull))
            << utcText;
        EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).ToUniversalTime(), utc) << utcText;
    }
    // Written by hand, a repeated time is taken as standard time and a skipped one keeps the
    // offset from before the jump.
    EXPECT_EQ(DateTime::ParseIso8601("2020-10-25T02:30:00")->ToUniversalTime().ToIso8601(),
              "2020-10-25T01:30:00Z");
    // With the winter offset of one hour, the skipped 02:30 becomes 01:30 UTC.
    EXPECT_EQ(DateTime::ParseIso8601("2020-03-29T02:30:00")->ToUniversalTime().ToIso8601(),
              "2020-03-29T01:30:00Z");
}

TEST_F(DateTimeTest, BinaryWithTicksBeyondTheCalendarIsRejected) {
    // One tick past the end of year 9999 is still below 2^62, so it leaves the kind bits alone and
    // only the tick range is at fault.
    const std::int64_t tooLate = DateTime::MAX_TICKS + 1;
    EXPECT_FALSE(DateTime::TryFromBinary(tooLate).has_value());
    EXPECT_FALSE(DateTime::TryFromBinary(tooLate | (std::int64_t{1} << 62)).has_value());
    // For the same bad value, TryFromBinary returns nothing, while FromBinary falls back to the
    // latest date.
    EXPECT_EQ(DateTime::FromBinary(tooLate), DateTime::MaxValue());
    EXPECT_TRUE(DateTime::TryFromBinary(DateTime::MAX_TICKS).has_value());
}

TEST_F(DateTimeTest, FieldsComeFromTheProlepticGregorianCalendar) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // The dates sit at the edges of the leap year rules: 1600 is a leap year because 400 divides
    // it, while 1900 is not, so 1 March 1900 follows 28 February. The first and last days of the
    // calendar are included.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},         {1600, 2, 29, 12, 0, 0},   {1900, 3, 1, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0},      {2024, 2, 29, 23, 59, 59}, {2026, 12, 23, 8, 0, 0},
        {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(value.Year(), c.year);
        EXPECT_EQ(value.Month(), c.month);
        EXPECT_EQ(value.Day(), c.day);
        EXPECT_EQ(value.Hour(), c.hour);
        EXPECT_EQ(value.Minute(), c.minute);
        EXPECT_EQ(value.Second(), c.second);
    }
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    // A second has 10'000'000 ticks, so adding 9'999'999 to the last whole second reaches the
    // final tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).Ticks(), DateTime::MAX_TICKS);
}

TEST_F(DateTimeTest, ParseIso8601AcceptsTheStartTimeForms) {
    struct Case {
        const char* text;
        const char* written;
        DateTimeKind kind;
    };
    // A trailing Z means UTC, and text without it is taken as local time. A space is accepted in
    // place of T but written back as T. Seven decimals are the finest fraction, since the seventh
    // stands for one tick.
    const Case cases[] = {
        {"2026-12-23T08:00:00", "2026-12-23T08:00:00", DateTimeKind::Local},
        {"2026-12-23 08:00:00", "2026-12-23T08:00:00", DateTimeKind::Local},
        {"2026-12-23T08:00:00Z", "2026-12-23T08:00:00Z", DateTimeKind::Utc},
        {"2024-02-29T23:59:59.25Z", "2024-02-29T23:59:59.25Z", DateTimeKind::Utc},
        {"2024-02-29T23:59:59.1234567", "2024-02-29T23:59:59.1234567", DateTimeKind::Local},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToIso8601(), c.written);
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTimeTest, ParseIso8601RejectsMalformedOrImpossibleDates) {
    // Many of these are near misses: eight decimals, a dot with no digits, hour 24, second 60, or
    // 29 February in 2026, which is not a leap year. The year "+026" has the right length, but a
    // number parser that allows signs would accept it.
    for (const char* text :
         {"", "2026-12-23", "2026-12-23T08:00", "2026-12-23T08:00:00+01:00", "2026/12/23 08:00:00",
          "2026-12-23T08:00:00ZZ", "2026-12-23T08:00:00.", "2026-12-23T08:00:00.12345678",
          "0000-01-01T00:00:00", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
          "2026-04-31T00:00:00", "2026-12-23T24:00:00", "2026-12-23T08:60:00",
          "2026-12-23T08:00:60", "2026-12-23x08:00:00", " 2026-12-23T08:00:00",
          "+026-12-23T08:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << '"' << text << '"';
    }
}

TEST_F(DateTimeTest, ArithmeticWorksInTicksAndSaturatesAtTheCalendarEnds) {
    const DateTime start(2026, 12, 23, 8, 0, 0, DateTimeKind::Local);
    const DateTime later = start.AddSeconds(90.5);
    EXPECT_EQ(later.ToIso8601(), "2026-12-23T08:01:30.5");
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_DOUBLE_EQ((later - start).TotalSeconds(), 90.5);
    // 90.5 seconds times 10'000'000 ticks is 905'000'000, negative because the earlier time comes
    // first.
    EXPECT_EQ((start - later).Ticks(), -905'000'000);
    EXPECT_EQ(start.AddSeconds(1e-7).Ticks() - start.Ticks(), 1);
    EXPECT_LT(start, later);
    EXPECT_EQ(start + TimeSpan(2 * TICKS_PER_HOUR), start.AddSeconds(7200.0));
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(10.0), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
    // This many seconds is far beyond what a 64-bit tick count can hold, so the result must stop
    // at the earliest date and not wrap around.
    EXPECT_EQ(start.AddSeconds(-1e30), DateTime::MinValue());
    EXPECT_EQ(later.Date().ToIso8601(), "2026-12-23T00:00:00");
}

TEST_F(DateTimeTest, UnixSecondsDenoteAnInstant) {
    UseZone(JAPAN);
    EXPECT_EQ(DateTime::FromUnixSeconds(0.0, DateTimeKind::Utc).ToIso8601(),
              "1970-01-01T00:00:00Z");
    const DateTime local = DateTime::FromUnixSeconds(1.5, DateTimeKind::Local);
    // Unix time counts from midnight UTC, which is 09:00 in Japan. Converting back below gives 1.5
    // again, without the nine hours.
    EXPECT_EQ(local.ToIso8601(), "1970-01-01T09:00:01.5");
    EXPECT_DOUBLE_EQ(local.ToUnixSeconds(), 1.5);
    // Negative seconds lie before 1970; -86400 is exactly one day earlier.
    EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(-86400.0, DateTimeKind::Utc).ToUnixSeconds(),
                     -86400.0);
}

}  // namespace
}  // namespace engine
