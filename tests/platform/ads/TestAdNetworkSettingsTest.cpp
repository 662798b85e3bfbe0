/*
 * Checks how ad settings are read from JSON, through Load for a file and Parse for text already in
 * memory. A fault shows in two places: in the messages, and in members that keep their defaults.
 * One bad member costs that member alone, while a fault in the text as a whole costs the whole
 * text. Messages go to the caller's list when one is given, and to the log when Load is called
 * without one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ads/TestAdNetworkSettings.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "support/LogCapture.h"

using engine::TestAdNetworkSettings;

namespace {

TEST(TestAdNetworkSettings, TheShippedFileGivesRealisticAdsWithoutAProblem) {
    std::vector<std::string> problems;
    const TestAdNetworkSettings settings = TestAdNetworkSettings::Load(
        std::string(CORNERMART_SOURCE_DIR) + "/content/ads/TestAdNetwork.json", &problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(settings.countryCode, "US");
    EXPECT_EQ(settings.rewarded.adSeconds, 15);
    EXPECT_EQ(settings.rewarded.closeButtonSeconds, 5);
    EXPECT_EQ(settings.interstitial.adSeconds, 5);
    EXPECT_EQ(settings.interstitial.closeButtonSeconds, 3);
    EXPECT_EQ(settings.appOpen.adSeconds, 4);
    EXPECT_EQ(settings.rewarded.fillRate, 1);
    EXPECT_EQ(settings.rewarded.displayFailureChance, 0);
    EXPECT_GT(settings.banner.revenue, 0);
}

struct FaultyText {
    const char* what;
    const char* text;
    const char* named;  // what the one message must name
};

// Each text holds one fault beside a good member ("interstitial.adSeconds": 9), which must
// still apply; the faulty member keeps its default.
const FaultyText FAULTY_TEXTS[] = {
    {"a number given as text", R"({"interstitial":{"adSeconds":9},"rewarded":{"fillRate":"1"}})",
     "rewarded.fillRate: expected a number from 0 to 1"},
    {"a chance above 1", R"({"interstitial":{"adSeconds":9},"rewarded":{"fillRate":1.5}})",
     "rewarded.fillRate: expected a number from 0 to 1, got 1.5"},
    {"negative seconds", R"({"interstitial":{"adSeconds":9},"rewarded":{"adSeconds":-2}})",
     "rewarded.adSeconds: expected a number from 0 to 3600, got -2"},
    {"an hour-long load", R"({"interstitial":{"adSeconds":9},"appOpen":{"loadSeconds":1e9}})",
     "appOpen.loadSeconds: expected a number from 0 to 3600"},
    {"a refresh every frame", R"({"interstitial":{"adSeconds":9},"banner":{"refreshSeconds":0}})",
     "banner.refreshSeconds: expected a number from 1 to 3600"},
    {"a misspelt member", R"({"interstitial":{"adSeconds":9,"filRate":0.5}})",
     "interstitial.filRate: not a setting"},
    {"a display chance on a banner",
     R"({"interstitial":{"adSeconds":9},"banner":{"displayFailureChance":1}})",
     "banner.displayFailureChance: not a setting"},
    {"a section that is no object", R"({"interstitial":{"adSeconds":9},"rewarded":[1,2]})",
     "rewarded: expected an object"},
    {"a country that is no text", R"({"interstitial":{"adSeconds":9},"countryCode":7})",
     "countryCode: expected a text"},
};

TEST(TestAdNetworkSettings, AFaultyMemberIsNamedOnceAndTheRestOfTheFileStillApplies) {
    const TestAdNetworkSettings defaults;
    for (const FaultyText& faulty : FAULTY_TEXTS) {
        SCOPED_TRACE(faulty.what);
        std::vector<std::string> problems;
        // The second argument is a label for the text and comes back as the prefix of the message,
        // so a reader knows which source is meant.
        const TestAdNetworkSettings settings =
            TestAdNetworkSettings::Parse(faulty.text, "ads.json", problems);
        // ASSERT rather than EXPECT, because problems[0] is read next and an empty list has no
        // such element.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].starts_with("ads.json: ")) << problems[0];
        // find accepts a part of the message, so the entry for 1e9 can stop before the printed
        // value and not depend on how that number is formatted.
        EXPECT_NE(problems[0].find(faulty.named), std::string::npos) << problems[0];
        EXPECT_EQ(settings.interstitial.adSeconds, 9);
        EXPECT_EQ(settings.rewarded.fillRate, defaults.rewarded.fillRate);
        EXPECT_EQ(settings.rewarded.adSeconds, defaults.rewarded.adSeconds);
        EXPECT_EQ(settings.appOpen.loadSeconds, defaults.appOpen.loadSeconds);
        // banner.refreshSeconds in the JSON lands in a field of the settings object itself, not in
        // its banner member.
        EXPECT_EQ(settings.bannerRefreshSeconds, defaults.bannerRefreshSeconds);
        EXPECT_EQ(settings.countryCode, defaults.countryCode);
    }
}

TEST(TestAdNetworkSettings, TextThatIsNoSettingsObjectLeavesEveryDefault) {
    // The brackets balance, so the depth is the one fault: 40 lists inside the outer object make
    // 41 levels against a limit of 8.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const struct {
        const char* what;
        // A std::string and not a pointer, since the nesting case is joined at run time and a
        // pointer into that temporary would dangle before the loop reads it.
        std::string text;
        const char* named;
    } cases[] = {
        {"not JSON", "{\"rewarded\": {", "bad JSON at line 1"},
        {"a list at the top", "[1, 2]", "expected an object of settings at the top level"},
        {"nesting without end", R"({"rewarded":)" + deep + "}", "nesting deeper than 8"},
        {"a member given twice", R"({"countryCode":"DE","countryCode":"FR"})", "given twice"},
    };
    for (const auto& faulty : cases) {
        SCOPED_TRACE(faulty.what);
        std::vector<std::string> problems;
        const TestAdNetworkSettings settings =
            TestAdNetworkSettings::Parse(faulty.text, "ads.json", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(faulty.named), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("the defaults stay"), std::string::npos) << problems[0];
        // For the repeated member this means that neither DE nor FR wins: the text is dropped as a
        // whole.
        EXPECT_EQ(settings.countryCode, "US");
        EXPECT_EQ(settings.rewarded.adSeconds, TestAdNetworkSettings{}.rewarded.adSeconds);
    }
}

TEST(TestAdNetworkSettings, AMissingOrOversizedFileIsOneWarningNamingItAndTheDefaultsServe) {
    prefs_test::TemporaryDirectory folder;
    const std::filesystem::path huge = folder / "huge.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. The content is well-formed JSON of 102,419 bytes, so its size is
    // what gets it refused.
    std::ofstream(huge) << "{\"networkName\": \"" << std::string(100 * 1024, 'x') << "\"}";
    for (const std::filesystem::path& file : {folder / "missing.json", huge}) {
        SCOPED_TRACE(file.string());
        test_support::LogCapture log;
        const TestAdNetworkSettings settings = TestAdNetworkSettings::Load(file);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(file.string()), std::string::npos) << log.Warnings()[0];
        // networkName is the member the huge file sets, so a default here shows that its value was
        // not applied.
        EXPECT_EQ(settings.networkName, TestAdNetworkSettings{}.networkName);
    }
}

}  // namespace
