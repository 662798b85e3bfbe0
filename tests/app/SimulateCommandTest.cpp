/*
 * Runs the game as a child process with its simulate command and holds the CSV files and the HTML
 * page it writes against other evidence. SimulatedHour makes one simulate run and one autoplay run
 * of the same seed for the whole suite, and its tests only read the results. The baseline test
 * makes its own run on edited content, and the command line test checks exit codes and messages.
 * The timeline test starts no process: it writes small files and calls TimelineCsv::Read directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/TimelineCsv.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "support/ChildProcess.h"
#include "support/ContentCopy.h"

namespace {

using Json = nlohmann::ordered_json;
using Row = std::map<std::string, std::string>;

// Rows of a CSV file by column name.
std::vector<Row> ReadCsv(const std::filesystem::path& file) {
    // Splits at each comma and knows no quoting, so a quoted comma would still start a new field.
    // A file that cannot be opened gives no rows, which the callers notice through their size
    // checks or a throwing at().
    std::ifstream in(file);
    std::vector<Row> rows;
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        // Empty fields count, the last one too.
        std::vector<std::string> fields(1);
        // A comma opens a new field and other characters go to the last one, so "1,,3," gives four
        // fields: "1", "", "3" and "".
        for (char c : line) {
            if (c == ',') {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        // The first line becomes the header. Since fields holds at least one entry, the header is
        // no longer empty after that line.
        if (header.empty()) {
            header = fields;
            continue;
        }
        Row row;
        // Stops at the shorter of the two: a short line leaves its last columns out of the map, so
        // at() throws for them, and surplus fields are dropped.
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) {
            row[header[i]] = fields[i];
        }
        rows.push_back(row);
    }
    return rows;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One game hour of the shipped content: the report, and a plain autoplay of the same seed.
class SimulatedHour : public ::testing::Test {
protected:
    static constexpr int SEED = 3;

    // Both runs cover the same hour, 3600 seconds being 1 hour, and take the same seed; otherwise
    // their totals could not be compared. Report and save go to separate subfolders of one
    // temporary folder.
    static void SetUpTestSuite() {
        folder = new prefs_test::TemporaryDirectory();
        simulate =
            new ChildResult(RunGame({"simulate", "--hours", "1", "--seed", std::to_string(SEED),
                                     "--out", (*folder / "report").string()}));
        autoplay = new ChildResult(
            RunGame({"--headless", "--autoplay", "--seconds", "3600", "--seed",
                     std::to_string(SEED), "--save-dir", (*folder / "save").string()}));
    }
    static void TearDownTestSuite() {
        delete simulate;
        delete autoplay;
        delete folder;
    }
    // With exceptions turned off, output that is not JSON gives a discarded value instead of
    // throwing.
    static Json Summary() { return Json::parse(autoplay->out, nullptr, false); }
    static std::filesystem::path Report() { return *folder / "report"; }

    static inline prefs_test::TemporaryDirectory* folder = nullptr;
    static inline ChildResult* simulate = nullptr;
    static inline ChildResult* autoplay = nullptr;
};

TEST_F(SimulatedHour, TheSeriesAgreeWithTheAutoplaySummaryOfTheSameSeed) {
    ASSERT_EQ(simulate->exitCode, 0) << simulate->err;
    ASSERT_EQ(autoplay->exitCode, 0) << autoplay->err;
    // Standard output must be the report's path and a newline, nothing else; progress goes to
    // standard error.
    EXPECT_EQ(simulate->out, (Report() / "report.html").string() + "\n");
    EXPECT_NE(simulate->err.find("100%  1 of 1 runs done"), std::string::npos) << simulate->err;
    const Json summary = Summary();

    const std::vector<Row> coins = ReadCsv(Report() / "coins.csv");
    ASSERT_EQ(coins.size(), 60u);
    EXPECT_EQ(coins.back().at("minute"), "60");
    // The coin columns are running values, so the last row alone must match the summary of the
    // whole hour.
    EXPECT_EQ(std::stoi(coins.back().at("coin")), summary["coin"]["end"]);
    EXPECT_EQ(std::stoi(coins.back().at("coinsEarned")), summary["coinsEarned"]);
    EXPECT_EQ(std::stoi(coins.back().at("coinsSpent")), summary["coinsSpent"]);

    std::vector<std::string> zones;
    int upgrades = 0;
    int marts = 0;
    for (const Row& row : ReadCsv(Report() / "progress.csv")) {
        const std::string& kind = row.at("kind");
        // Zones and hires have separate kinds here but share the summary's zonesBought list, so
        // both are gathered for the comparison.
        if (kind == "zone" || kind == "hire") {
            zones.push_back(row.at("name") + "@" + row.at("seconds"));
        }
        upgrades += kind == "upgrade" ? 1 : 0;
        marts += kind == "map" ? 1 : 0;
    }
    std::vector<std::string> bought;
    for (const Json& zone : summary["zonesBought"]) {
        char seconds[32];
        // The CSV holds seconds as text, so the summary's number is brought to the same two
        // decimals: 12.5 becomes "12.50".
        std::snprintf(seconds, sizeof seconds, "%.2f", zone["time"].get<double>());
        bought.push_back(zone["zone"].get<std::string>() + "@" + seconds);
    }
    // Sorting both lists the same way makes the comparison independent of the order of purchases
    // while still counting duplicates.
    std::sort(bought.begin(), bought.end());
    std::sort(zones.begin(), zones.end());
    EXPECT_EQ(zones, bought);
    EXPECT_EQ(upgrades, static_cast<int>(summary["upgradesBought"].size()));
    // The summary must list one map more than the series has map rows: with no such row,
    // mapsReached holds exactly one entry.
    EXPECT_EQ(marts + 1, static_cast<int>(summary["mapsReached"].size()));
    EXPECT_EQ(ReadCsv(Report() / "income.csv").size(), summary["incomeCollected"].size());

    int served = 0;
    for (const Row& row : ReadCsv(Report() / "customers.csv")) {
        // This column counts per minute, so it is summed, unlike the running totals read from a
        // last row.
        served += std::stoi(row.at("servedThisMinute"));
    }
    EXPECT_EQ(served, summary["customersServed"]);
    const std::vector<Row> thieves = ReadCsv(Report() / "thieves.csv");
    ASSERT_FALSE(thieves.empty());
    EXPECT_EQ(std::stoi(thieves.back().at("met")), summary["thieves"]["met"]);
    EXPECT_EQ(std::stoi(thieves.back().at("caught")), summary["thieves"]["caught"]);
}

TEST_F(SimulatedHour, TheReportNeedsNothingFromOutsideAndOpensInABrowserWithItsPlots) {
    ASSERT_EQ(simulate->exitCode, 0) << simulate->err;
    const std::string html = ReadText(Report() / "report.html");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // Compares positions: the first plain web address in the page must be the SVG namespace, which
    // is a name and is not fetched.
    EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg"));
    EXPECT_EQ(html.find("https://"), std::string::npos);

    // The text checks above have already run by now, so a machine without the browser skips just
    // the rendered part.
    if (std::system("command -v chromium > /dev/null") != 0) {
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    }
    const std::string dom = (*folder / "dom.html").string();
    const std::string command =
        "timeout 120 chromium --headless --no-sandbox --disable-gpu "
        "--dump-dom 'file://" +
        (Report() / "report.html").string() + "' > '" + dom + "' 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string page = ReadText(dom);
    EXPECT_NE(page.find("<h1>Corner Mart balance report</h1>"), std::string::npos);
    // The [^>]* part keeps a match inside one opening tag, so a class on a later element is not
    // counted.
    const std::regex chart("<svg[^>]*class=\"chart\"");
    const auto charts = std::distance(std::sregex_iterator(page.begin(), page.end(), chart),
                                      std::sregex_iterator());
    EXPECT_EQ(charts, 8) << "coins held, earned and spent, timeline, gaps, served, waiting, "
                            "income, thieves";
    EXPECT_TRUE(std::regex_search(page, std::regex("class=\"callout\"[^>]*>longest")));
}

TEST(SimulateBaseline, AZoneWhosePriceIsDoubledAndThoseAfterItUnlockLater) {
    ContentCopy doubled;
    const std::string map = "scenes/Map 0.json";
    std::string text = doubled.Read(map);
    // The search text spans three lines so that the 120 found belongs to the dairy corner. Line
    // breaks and indentation must match the file exactly.
    const std::string price =
        "\"eventName\": \"dairy_corner\",\n              \"defaultUnlocked\": false,\n"
        "              \"originalPrice\": 120,";
    const std::size_t at = text.find(price);
    ASSERT_NE(at, std::string::npos) << "the dairy corner's price moved in " << map;
    // The search text ends in "120,", so size() - 4 points at the 1; replacing three characters
    // gives "240," and keeps the comma.
    text.replace(at + price.size() - 4, 3, "240");
    doubled.Write(map, text);

    prefs_test::TemporaryDirectory folder;
    const ChildResult run = RunGame({"simulate", "--hours", "0.4", "--seeds", "1..2", "--content",
                                     doubled.root.string(), "--baseline",
                                     std::string(CORNERMART_SOURCE_DIR) + "/content", "--out",
                                     (folder / "report").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, double> difference;
    for (const Row& row : ReadCsv(folder / "report" / "differences.csv")) {
        // A row may have no difference, and std::stod throws on an empty field, so those rows are
        // left out.
        if (row.at("map") == "0" && !row.at("differenceSeconds").empty()) {
            difference[row.at("name")] = std::stod(row.at("differenceSeconds"));
        }
    }
    // Exactly zero is expected because both contents are played with the same seeds and do not
    // differ until the dairy corner's price matters.
    EXPECT_EQ(difference.at("juice_shelf"), 0.0) << "zones before it are bought as before";
    EXPECT_GT(difference.at("dairy_corner"), 60.0);
    EXPECT_GT(difference.at("milk_shelf"), 60.0) << "the shelf behind the dairy corner";
    const std::string html = ReadText(folder / "report" / "report.html");
    EXPECT_NE(html.find("What the content changes against the baseline"), std::string::npos);
    EXPECT_NE(html.find("min later"), std::string::npos);
}

TEST(SimulateCommandLine, BadRequestsAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::vector<Case> cases{
        {{"simulate", "--hours", "1", "--seeds", "5..2", "--out", "x"}, "'5..2' is not a range"},
        {{"simulate", "--hours", "1", "--seeds", "1..100", "--out", "x"}, "more than 64 seeds"},
        {{"simulate", "--hours", "0", "--out", "x"}, "--hours must be more than 0"},
        {{"simulate", "--hours", "1000", "--out", "x"}, "--hours"},
        {{"simulate", "--hours", "1"}, "--out is required"},
        {{"simulate", "--hours", "1", "--seed", "1", "--seeds", "1..2", "--out", "x"}, "excludes"},
    };
    for (const Case& c : cases) {
        const ChildResult result = RunGame(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.said;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

TEST(TimelineFile, AFaultyTimelineIsRefusedNamingTheLineAndColumn) {
    prefs_test::TemporaryDirectory folder;
    const std::string header =
        "minute,coin,coinsEarned,coinsSpent,zonesBought,customersServed,customersInMart,"
        "upgradesBought,customersWaiting,mapsReached,thievesMet,thievesCaught,incomeCollected,"
        "carsServed\n";
    struct Case {
        std::string text;
        std::string said;
    };
    const std::vector<Case> cases{
        {"", "no timeline"},
        {"minute,coin\n1,2\n", "no column 'coinsEarned'"},
        {header + "1,2,3,4,5,6,7,8,9,10,11,12,13\n", ":2: 13 fields where the header has 14"},
        {header + "1,2,3,4,5,6,7,8,9,10,11,12,13,14\n2,x,3,4,5,6,7,8,9,10,11,12,13,14\n",
         ":3: coin 'x' is not a whole number"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / "timeline.csv";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Read opens the file. Each case overwrites the one before.
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(TimelineCsv::Read(file, error).has_value()) << c.said;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    std::ofstream(folder / "timeline.csv") << header << "1,2,3,4,5,6,7,8,9,10,11,12,13,14\n";
    std::string error;
    const auto rows = TimelineCsv::Read(folder / "timeline.csv", error);
    ASSERT_TRUE(rows.has_value()) << error;
    // The values 1 to 14 equal their column positions, so a shifted column would show: carsServed
    // is the 14th and customersWaiting the 9th.
    EXPECT_EQ(rows->front().carsServed, 14);
    EXPECT_EQ(rows->front().customersWaiting, 9);
}

}  // namespace
