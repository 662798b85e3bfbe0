/*
 * Checks two clients that append events to a file as one JSON object per line, analytics to
 * analytics.jsonl and attribution to attribution.jsonl. Typically a test makes a temporary folder,
 * sends events through a client, reads the file back with Lines and compares the parsed objects.
 * Failure is covered too: text that is not UTF-8, and a folder that cannot be written to.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/appservices/FileAnalyticsClient.h"
#include "platform/appservices/FileAttributionClient.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PrefsTestFiles.h"

using engine::AnalyticsParameter;
using nlohmann::ordered_json;

namespace {

// A file that is missing or cannot be opened gives an empty vector, because the first getline
// fails at once. A wrong path therefore shows up as a wrong line count.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(FileAnalyticsClient, WritesOneValidJsonLinePerEventKeepingOrderAndKinds) {
    prefs_test::TemporaryDirectory folder;
    // The clock is passed in and returns a fixed text, so the time member can be compared exactly.
    engine::FileAnalyticsClient client(folder.Path(), [] { return "2024-05-01T10:00:00"; });
    client.LogEvent("buy_shelf", {});
    client.LogEvent("impression",
                    {AnalyticsParameter::Text("placement", "show_full"),
                     AnalyticsParameter::Int("count", 3), AnalyticsParameter::Double("value", 3.0),
                     AnalyticsParameter::Text("quote", "say \"hi\"\n")});

    const std::vector<std::string> lines = Lines(folder / "analytics.jsonl");
    // Fatal on purpose: the lines are indexed below, and an index past the end would be undefined
    // behaviour.
    ASSERT_EQ(lines.size(), 2u);
    const ordered_json plain = ordered_json::parse(lines[0]);
    EXPECT_EQ(plain, ordered_json::parse(
                         R"({"time":"2024-05-01T10:00:00","event":"buy_shelf","parameters":{}})"));

    const ordered_json rich = ordered_json::parse(lines[1]);
    EXPECT_EQ(rich["event"], "impression");
    const ordered_json& parameters = rich["parameters"];
    // ordered_json iterates in the order of the text. Plain nlohmann::json would sort the names,
    // giving count, placement, quote, value, and the order in the file could not be checked.
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters.items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"placement", "count", "value", "quote"}));
    // The parser takes 3 as an integer and 3.0 as a float, so these two checks show whether the
    // decimal point reached the file.
    EXPECT_TRUE(parameters["count"].is_number_integer());
    EXPECT_TRUE(parameters["value"].is_number_float()) << "a double stays a double, even 3.0";
    // The line break inside the text has to be escaped in the file. Written raw, it would split
    // the event in two and the count of 2 above would fail.
    EXPECT_EQ(parameters["quote"], "say \"hi\"\n");
}

TEST(FileAnalyticsClient, AppendsToTheLinesOfEarlierRuns) {
    prefs_test::TemporaryDirectory folder;
    // Each client is a temporary that is destroyed at the end of its statement, so the second one
    // starts with the file already there, as a new run would.
    engine::FileAnalyticsClient(folder.Path()).LogEvent("first_run", {});
    engine::FileAnalyticsClient(folder.Path()).LogEvent("second_run", {});
    const std::vector<std::string> lines = Lines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ordered_json::parse(lines[0])["event"], "first_run");
    EXPECT_FALSE(ordered_json::parse(lines[0]).contains("time")) << "no clock, no time stamp";
    EXPECT_EQ(ordered_json::parse(lines[1])["event"], "second_run");
}

TEST(FileAnalyticsClient, InvalidTextStillGivesAValidLine) {
    // The byte ff cannot occur in UTF-8, and c3 opens a two-byte character whose second byte is
    // absent. By default nlohmann's dump throws on such text.
    const std::string line = engine::FileAnalyticsClient::EventLine(
        "bad\xff", {AnalyticsParameter::Text("n", "\xc3")}, "");
    EXPECT_TRUE(ordered_json::accept(line)) << line;
}

TEST(FileAnalyticsClient, AnUnwritableFolderIsReportedOnceAndNothingThrows) {
    prefs_test::TemporaryDirectory folder;
    // A file where the data folder should be: nothing can be created below it.
    std::ofstream(folder / "blocked") << "x";
    std::vector<std::string> errors;
    // The sink captures a local vector by reference, so the previous sink must be back before the
    // test ends. The checks in between are non-fatal so that the restoring line is reached.
    engine::Debug::Sink previous =
        engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    engine::FileAnalyticsClient client(folder / "blocked");
    EXPECT_NO_THROW(client.LogEvent("one", {}));
    EXPECT_NO_THROW(client.LogEvent("two", {}));
    engine::Debug::SetSink(previous);
    // Two events failed, but one message is expected.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos) << errors[0];
}

TEST(FileAttributionClient, WritesTokenCallbackParametersAndRevenuePerLine) {
    prefs_test::TemporaryDirectory folder;
    engine::FileAttributionClient client(folder.Path());
    engine::AttributionEvent revenue("tok_banner");
    revenue.AddCallbackParameter("ad_source", "Network");
    revenue.SetRevenue(0.002, "USD");
    client.TrackEvent(revenue);
    engine::AttributionEvent milestone("tok_imp");
    milestone.AddCallbackParameter("ImpdauPassed", "3");
    client.TrackEvent(milestone);

    const std::vector<std::string> lines = Lines(folder / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        ordered_json::parse(lines[0]),
        ordered_json::parse(R"({"token":"tok_banner","callbackParameters":{"ad_source":"Network"},
                                      "revenue":{"amount":0.002,"currency":"USD"}})"));
    // An event without revenue has no revenue member at all, rather than a null or a zero amount.
    EXPECT_EQ(
        ordered_json::parse(lines[1]),
        ordered_json::parse(R"({"token":"tok_imp","callbackParameters":{"ImpdauPassed":"3"}})"));
}

}  // namespace
