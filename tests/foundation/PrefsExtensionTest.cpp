/*
 * Checks how preferences keep bools and date-times, against an in-memory store and with log lines
 * captured instead of printed. Values pass both ways: the tests write through PrefsExtension and
 * inspect the raw entry in PlayerPrefs, or plant a raw entry and read it back through
 * PrefsExtension. The exact stored text matters, because entries already saved on a device have to
 * stay readable. The date-time tests set the zone themselves, so their results do not depend on
 * the machine's own zone.
 */
#include "foundation/PrefsExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include <string>
#include <vector>
#include "support/LocalZone.h"

#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

using namespace engine;
using NimloExtension::Common::PrefsExtension;

namespace {

// POSIX zone rules, so that no zone database is needed.
constexpr const char* JAPAN = "JST-9";
// POSIX offsets count westward, so JST-9 is nine hours ahead of UTC and EST5EDT five behind.
// Daylight time runs from the second Sunday of March to the first Sunday of November, so the
// December date used below falls in standard time.
constexpr const char* US_EAST = "EST5EDT,M3.2.0,M11.1.0";

class PrefsExtensionFixture : public testing::Test {
protected:
    void SetUp() override {
        // PlayerPrefs gets a bare pointer while the fixture keeps ownership. Each test has its own
        // fixture, so no stored key carries over from one test to the next.
        PlayerPrefs::Use(store.get());
        previousSink = Debug::SetSink(
            [this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // The sink installed in SetUp captures this fixture, so it must be taken out before the
    // fixture is destroyed.
    void TearDown() override { Debug::SetSink(previousSink); }
    static void UseZone(const char* zone) { LocalZone::Use(zone); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::vector<std::string> logLines;

private:
    LocalZone machineZone;
    Debug::Sink previousSink;
};

TEST_F(PrefsExtensionFixture, BoolsAreStoredAsOneAndZeroAndOnlyOneReadsAsTrue) {
    PrefsExtension::SetBool("IS_ON_SOUND", true);
    PrefsExtension::SetBool("IS_ON_MUSIC", false);
    // The default of -7 is neither 0 nor 1, so a key that was never written cannot pass for a
    // stored false.
    EXPECT_EQ(PlayerPrefs::GetInt("IS_ON_SOUND", -7), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("IS_ON_MUSIC", -7), 0);

    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // Wherever a value is stored, the default is the opposite of the expected result, so a read
    // that wrongly fell back to the default would fail. Both 2 and -1 read as false even with a
    // default of true.
    const Case cases[] = {
        {1, false, true},  {0, true, false},           {2, true, false},
        {-1, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a key of its own, such as FLAG_2_T or FLAG_99_F, so the two cases that
        // store nothing really find nothing.
        const std::string key =
            "FLAG_" + std::to_string(c.stored.value_or(99)) + (c.defaultValue ? "_T" : "_F");
        if (c.stored) {
            PlayerPrefs::SetInt(key, *c.stored);
        }
        EXPECT_EQ(PrefsExtension::GetBool(key, c.defaultValue), c.expected) << key;
    }
}

TEST_F(PrefsExtensionFixture, DateTimesAreStoredAsCompactJsonOfThePackedForm) {
    UseZone(JAPAN);
    PrefsExtension::SetDateTime("LAST_TIME_COLLECT_MAP_REWARD0",
                                DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // The number is the tick count 637134336000000000 plus 4611686018427387904, which is bit 62
    // and marks UTC.
    EXPECT_EQ(PlayerPrefs::GetString("LAST_TIME_COLLECT_MAP_REWARD0"),
              "{\"value\":5248820354427387904}");

    // A local time as an earlier build stored it: 09:00 in Japan, kind bits 10.
    PlayerPrefs::SetString("LAST_TIME_COLLECT_MAP_REWARD1", "{\"value\":-8586237700854775808}");
    // For a local time the packed ticks are those of the UTC instant, here midnight. Reading adds
    // the zone's nine hours, which gives 09:00.
    const DateTime read =
        PrefsExtension::GetDateTime("LAST_TIME_COLLECT_MAP_REWARD1", DateTime::MinValue());
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.ToIso8601(), "2020-01-01T09:00:00");

    EXPECT_EQ(PrefsExtension::GetDateTime("NEVER_STORED", DateTime(2001, 2, 3, 4, 5, 6)),
              DateTime(2001, 2, 3, 4, 5, 6));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PrefsExtensionFixture, ALocalTimeReadsAsTheSameInstantAfterTheZoneChanged) {
    UseZone(JAPAN);
    const DateTime collected(2026, 12, 23, 8, 0, 0, DateTimeKind::Local);
    // The instant has to be taken while Japan is still the zone, since converting a local time
    // uses the zone in force at that moment.
    const std::int64_t instantTicks = collected.ToUniversalTime().Ticks();
    PrefsExtension::SetDateTime("LAST_TIME_COLLECT_MAP_REWARD0", collected);

    UseZone(US_EAST);
    const DateTime read =
        PrefsExtension::GetDateTime("LAST_TIME_COLLECT_MAP_REWARD0", DateTime::MinValue());
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    // 08:00 in Japan on the 23rd is 23:00 UTC on the 22nd, and five hours less is 18:00 that day.
    EXPECT_EQ(read.ToIso8601(), "2026-12-22T18:00:00");
    EXPECT_EQ(read.ToUniversalTime().Ticks(), instantTicks);
}

TEST_F(PrefsExtensionFixture, UnreadableDateTimeGivesTheDefaultWithOneLineNamingTheKey) {
    const DateTime fallback(2024, 6, 1, 12, 0, 0);
    // In order: no JSON at all, a string in place of a number, a fraction, a missing member, an
    // extra member, an array, and a tick count one past the last valid one.
    const char* texts[] = {
        "yesterday",
        "{\"value\":\"637134336000000000\"}",
        "{\"value\":1.5}",
        "{}",
        "{\"value\":1,\"kind\":2}",
        "[1]",
        // Ticks beyond 9999-12-31 with the kind bits of an unspecified time.
        "{\"value\":3155378976000000000}",
    };
    for (const char* text : texts) {
        // Clearing here makes the count below apply to this text alone.
        logLines.clear();
        PlayerPrefs::SetString("LAST_TIME_COLLECT_MAP_REWARD3", text);
        EXPECT_EQ(PrefsExtension::GetDateTime("LAST_TIME_COLLECT_MAP_REWARD3", fallback), fallback)
            << text;
        ASSERT_EQ(logLines.size(), 1u) << text;
        EXPECT_NE(logLines[0].find("'LAST_TIME_COLLECT_MAP_REWARD3'"), std::string::npos)
            << logLines[0];
    }
}

}  // namespace
