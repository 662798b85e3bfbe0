/*
 * Checks that stored date texts are read as the instant their offset gives, that malformed ones
 * are refused, and that formatting and parsing lose no ticks.
 */
#include "services/RoundTripDateTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

struct StoredCase {
    const char* text;
    std::optional<double> unixSeconds;  // the instant it denotes; nothing: refused
};

// Built as UTC, so the expected values do not depend on the machine's time zone.
const double NOON_UTC = DateTime(2026, 12, 25, 12, 0, 0, DateTimeKind::Utc).ToUnixSeconds();

TEST(RoundTripDateTime, AStoredTextDenotesTheInstantItsOffsetSays) {
    // 14:00 at +02:00 and 06:30 at -05:30 are both 12:00 UTC. A one-digit offset hour and 99
    // offset minutes are refused.
    const StoredCase cases[] = {
        {"2026-12-25T14:00:00.0000000+02:00", NOON_UTC},
        {"2026-12-25T06:30:00.2500000-05:30", NOON_UTC + 0.25},
        {"2026-12-25T12:00:00Z", NOON_UTC},
        {"2026-12-25T14:00:00.0000000+2:00", std::nullopt},
        {"2026-12-25T14:00:00.0000000+02:99", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const StoredCase& entry : cases) {
        SCOPED_TRACE(entry.text);
        const std::optional<DateTime> read = RoundTripDateTime::Parse(entry.text);
        ASSERT_EQ(read.has_value(), entry.unixSeconds.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(read->ToUnixSeconds(), *entry.unixSeconds);
            // The result is local time whatever offset the text carried.
            EXPECT_EQ(read->Kind(), DateTimeKind::Local);
        }
    }
}

TEST(RoundTripDateTime, AFormattedTimeReadsBackToTheSameTick) {
    const DateTime now = DateTime(2026, 7, 1, 9, 15, 30, DateTimeKind::Local).AddTicks(1234567);
    const std::string text = RoundTripDateTime::Format(now);
    // 19 characters up to the seconds, the point and seven digits make 27; what follows depends on
    // the local zone.
    EXPECT_EQ(text.substr(0, 27), "2026-07-01T09:15:30.1234567");
    const std::optional<DateTime> read = RoundTripDateTime::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Ticks(), now.Ticks());
}

}  // namespace
