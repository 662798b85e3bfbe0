#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ChildProcess.h"
#include "support/ConsoleSession.h"
#include "support/LineProcess.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TIMELINE_HEADER =
    "minute,coin,coinsEarned,coinsSpent,zonesBought,customersServed,customersInMart,"
    "upgradesBought,customersWaiting,mapsReached,thievesMet,thievesCaught,incomeCollected,"
    "carsServed";
constexpr std::size_t TIMELINE_COLUMNS = 14;
constexpr int FRESH_COINS = 10;
constexpr int ZONES_OF_THE_FIRST_MART = 9;

std::vector<std::string> AutoplayArguments(const std::filesystem::path& save, int seconds,
                                           int seed) {
    return {"--headless", "--autoplay",         "--seconds",  std::to_string(seconds),
            "--seed",     std::to_string(seed), "--save-dir", save.string()};
}

// The summary: the one line a run prints on standard output.
Json SummaryOf(const std::string& out) {
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    return Json::parse(out, nullptr, false);
}

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<int> Fields(const std::string& row) {
    std::vector<int> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(std::stoi(field));
    }
    return fields;
}

// Every key of the preference store with its value as text, read straight from the file.
std::map<std::string, std::string> StoredValues(const std::filesystem::path& save) {
    std::map<std::string, std::string> values;
    sqlite3* store = nullptr;
    if (sqlite3_open_v2((save / "prefs.sqlite3").c_str(), &store, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open the store: " << sqlite3_errmsg(store);
        sqlite3_close(store);
        return values;
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(store, "SELECT key, value FROM prefs", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(rows, 1);
        values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            value ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(rows);
    sqlite3_close(store);
    return values;
}

// The coin price of each level of every upgrade of the first mart, by record id, read from
// the shipped records; ad levels cost nothing.
std::map<std::string, std::vector<int>> UpgradeCoinPrices() {
    std::map<std::string, std::vector<int>> prices;
    for (const auto& file : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(CORNERMART_SOURCE_DIR) / "content/assets/upgrades")) {
        if (!file.is_regular_file()) {
            continue;
        }
        std::ifstream in(file.path());
        const Json record = Json::parse(in, nullptr, false);
        std::vector<int>& levels = prices[record.value("ID", "")];
        for (const Json& level : record.value("UpgradeLevelDatas", Json::array())) {
            levels.push_back(level.value("UpgradeType", "Coin") == "Coin" ? level.value("Cost", 0)
                                                                          : 0);
        }
    }
    return prices;
}

// An hour from a fresh save, played once for the suite: the summary, the timeline.
class AutoplayRun : public testing::Test {
protected:
    static constexpr int SECONDS = 3600;
    static constexpr int SEED = 5;

    static void SetUpTestSuite() {
        folder = std::make_unique<prefs_test::TemporaryDirectory>();
        std::vector<std::string> arguments = AutoplayArguments(*folder / "save", SECONDS, SEED);
        arguments.insert(arguments.end(),
                         {"--report", (*folder / "timeline.csv").string(), "--check-invariants"});
        run = RunGame(arguments);
    }
    static void TearDownTestSuite() { folder.reset(); }

    static inline std::unique_ptr<prefs_test::TemporaryDirectory> folder;
    static inline ChildResult run;
};

TEST_F(AutoplayRun, AnHourFromAFreshSaveBuysZonesStaffAndUpgradesAndServes) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json summary = SummaryOf(run.out);
    ASSERT_FALSE(summary.is_discarded()) << run.out;
    EXPECT_EQ(summary["seconds"], SECONDS);
    EXPECT_EQ(summary["seed"], SEED);
    EXPECT_GT(summary["coinsEarned"], 0);
    EXPECT_GE(summary["customersServed"], 10);
    const Json& zones = summary["zonesBought"];
    ASSERT_GE(zones.size(), 5u) << summary.dump();
    EXPECT_EQ(zones[0]["zone"], "bread_shelf") << "the only zone a fresh save shows";

    int spent = 0;
    std::vector<double> purchaseTimes;
    double previous = 0.0;
    for (const Json& zone : zones) {
        spent += zone["price"].get<int>();
        EXPECT_GT(zone["time"].get<double>(), previous) << zone.dump();
        EXPECT_LE(zone["time"].get<double>(), SECONDS) << zone.dump();
        previous = zone["time"].get<double>();
        purchaseTimes.push_back(previous);
    }
    const Json& upgrades = summary["upgradesBought"];
    EXPECT_GE(upgrades.size(), 5u) << summary.dump();
    const std::map<std::string, std::vector<int>> prices = UpgradeCoinPrices();
    std::map<std::string, int> levels;
    for (const Json& upgrade : upgrades) {
        const std::string id = upgrade["id"];
        ASSERT_TRUE(prices.count(id)) << upgrade.dump();
        EXPECT_EQ(upgrade["level"], ++levels[id]) << "one level at a time: " << upgrade.dump();
        spent += prices.at(id).at(upgrade["level"].get<int>() - 1);
        purchaseTimes.push_back(upgrade["time"].get<double>());
    }
    // Coins go only into zones and upgrades the balance covers, and walks across other zones
    // never stop on them long enough to pay: every coin spent bought a zone or a level.
    EXPECT_EQ(summary["coinsSpent"], spent) << summary.dump();
    EXPECT_EQ(summary["coin"]["start"], FRESH_COINS);
    EXPECT_EQ(summary["coin"]["end"].get<int>(),
              FRESH_COINS + summary["coinsEarned"].get<int>() - summary["coinsSpent"].get<int>());

    // Thieves come for the bills a cashier's desk piles up while the player works elsewhere,
    // and the player runs them down.
    EXPECT_GE(summary["thieves"]["met"], 1) << summary.dump();
    EXPECT_GE(summary["thieves"]["caught"], 1) << summary.dump();
    EXPECT_LE(summary["thieves"]["caught"], summary["thieves"]["met"]) << summary.dump();

    // Cars drive up in the second half of the mart's story and take what the player brings.
    const Json& cars = summary["cars"];
    EXPECT_GE(cars["came"], 1) << summary.dump();
    EXPECT_GE(cars["served"], 1) << summary.dump();
    EXPECT_LE(cars["served"], cars["came"]) << summary.dump();

    // The map car bought at the end of the first mart's chain takes the player on to the
    // second mart within the hour.
    const Json& maps = summary["mapsReached"];
    ASSERT_EQ(maps.size(), 2u) << summary.dump();
    EXPECT_EQ(maps[0]["map"], 0);
    EXPECT_EQ(maps[1]["map"], 1);
    EXPECT_EQ(zones.back()["map"], 1) << "it plays on there";
    const double leftFirstMart = maps[1]["time"];
    const auto mapCar = std::find_if(zones.begin(), zones.end(),
                                     [](const Json& zone) { return zone["zone"] == "map_car"; });
    ASSERT_NE(mapCar, zones.end()) << summary.dump();
    EXPECT_EQ((*mapCar)["map"], 0);

    // In the first mart something worth buying comes within every five minutes.
    std::sort(purchaseTimes.begin(), purchaseTimes.end());
    std::erase_if(purchaseTimes, [&](double time) { return time > leftFirstMart; });
    purchaseTimes.push_back(leftFirstMart);
    double last = 0.0;
    for (double time : purchaseTimes) {
        EXPECT_LE(time - last, 300.0)
            << "nothing bought between " << last << " s and " << time << " s: " << summary.dump();
        last = time;
    }
}

// The hour takes the map car to the second mart and collects the first mart's income.
TEST_F(AutoplayRun, TheBooksPoolBubblesAndShelfDemandHoldEveryMinute) {
    EXPECT_NE(run.err.find("--check-invariants: every invariant held at each of 60 game minutes"),
              std::string::npos)
        << run.err;
}

// The second run checks nothing: the checks only read the game.
TEST_F(AutoplayRun, TheSameSeedAndSavePlayTheSameGame) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    prefs_test::TemporaryDirectory again;
    const ChildResult replay = RunGame(AutoplayArguments(again / "save", SECONDS, SEED));
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, run.out);
}

TEST_F(AutoplayRun, TheTimelineHasOneRowPerGameMinuteEndingAtTheSummary) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(*folder / "timeline.csv");
    ASSERT_EQ(lines.size(), 1u + SECONDS / 60);
    EXPECT_EQ(lines[0], TIMELINE_HEADER);
    std::vector<int> before(TIMELINE_COLUMNS, 0);
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<int> fields = Fields(lines[row]);
        ASSERT_EQ(fields.size(), TIMELINE_COLUMNS) << lines[row];
        EXPECT_EQ(fields[0], static_cast<int>(row)) << "the minute";
        for (int counted : {2, 3, 4, 5, 7, 9, 10, 11, 12, 13}) {
            EXPECT_GE(fields[counted], before[counted]) << "totals only grow: " << lines[row];
        }
        EXPECT_EQ(fields[1], FRESH_COINS + fields[2] - fields[3]) << lines[row];
        before = fields;
    }
    const Json summary = SummaryOf(run.out);
    EXPECT_EQ(before[1], summary["coin"]["end"]);
    EXPECT_EQ(before[2], summary["coinsEarned"]);
    EXPECT_EQ(before[3], summary["coinsSpent"]);
    EXPECT_EQ(before[4], static_cast<int>(summary["zonesBought"].size()));
    EXPECT_EQ(before[5], summary["customersServed"]);
    EXPECT_EQ(before[7], static_cast<int>(summary["upgradesBought"].size()));
    EXPECT_LE(before[8], before[6]) << "those waiting in line are in the mart";
    EXPECT_EQ(before[9], static_cast<int>(summary["mapsReached"].size()));
    EXPECT_EQ(before[10], summary["thieves"]["met"]);
    EXPECT_EQ(before[11], summary["thieves"]["caught"]);
    EXPECT_EQ(before[12], static_cast<int>(summary["incomeCollected"].size()));
    EXPECT_EQ(before[13], summary["cars"]["served"]);
}

TEST(AutoplayReport, AReportFileThatCannotBeWrittenIsNamedAndNothingIsPlayed) {
    prefs_test::TemporaryDirectory folder;
    const std::string report = (folder / "no such folder" / "timeline.csv").string();
    std::vector<std::string> arguments = AutoplayArguments(folder / "save", 60, 1);
    arguments.insert(arguments.end(), {"--report", report});
    const ChildResult result = RunGame(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find("--report"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(report), std::string::npos) << result.err;
}

// The window runs the same loop with the frames drawn: the same errands, the same summary.
TEST(AutoplayWindow, PlaysTheSameGameAsAHeadlessRun) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no DISPLAY: the window tests run under xvfb-run (make test)";
    }
    prefs_test::TemporaryDirectory folder;
    const int seconds = 10;
    const ChildResult headless = RunGame(AutoplayArguments(folder / "headless", seconds, 2));
    std::vector<std::string> arguments = AutoplayArguments(folder / "window", seconds, 2);
    arguments.erase(arguments.begin());
    // A screenshot run draws every frame as fast as it can instead of waiting for real time.
    arguments.insert(arguments.end(), {"--screenshot", (folder / "last.png").string()});
    const ChildResult window = RunGame(arguments);
    ASSERT_EQ(window.exitCode, 0) << window.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "last.png"));
    EXPECT_FALSE(SummaryOf(window.out)["zonesBought"].empty()) << window.out;
    EXPECT_EQ(window.out, headless.out);
}

// A run that is still going: started on a save with a timeline, watched through that file.
class AutoplayInterrupted : public testing::Test {
protected:
    static constexpr int SEED = 3;

    void Start(int seconds) {
        std::vector<std::string> arguments = AutoplayArguments(save, seconds, SEED);
        arguments.insert(arguments.end(), {"--report", timeline.string()});
        game = std::make_unique<LineProcess>(CORNERMART_BINARY, arguments, folder / "game.log");
    }

    // Waits (in real time) until the timeline holds the row of `minute`.
    bool ReachMinute(int minute) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (static_cast<int>(LinesOf(timeline).size()) > minute) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    prefs_test::TemporaryDirectory folder;
    std::filesystem::path save = folder / "save";
    std::filesystem::path timeline = folder / "timeline.csv";
    std::unique_ptr<LineProcess> game;
};

TEST_F(AutoplayInterrupted, ATerminationStopsItLikeAQuitWithTheSummarySoFar) {
    Start(100000);
    ASSERT_TRUE(ReachMinute(1)) << game->Log();
    game->Signal(SIGTERM);
    const auto line = game->ReadLine(std::chrono::seconds(60));
    ASSERT_EQ(game->Wait(), 0) << game->Log();
    ASSERT_TRUE(line.has_value()) << game->Log();
    const Json summary = Json::parse(*line);
    EXPECT_GE(summary["seconds"], 60);
    EXPECT_LT(summary["seconds"], 100000);
    bool customersSaved = false;
    for (const auto& [key, value] : StoredValues(save)) {
        customersSaved = customersSaved || key.starts_with("CUSTOMER_STATE");
    }
    EXPECT_TRUE(customersSaved) << "the customers are saved only by the quit-time saves";
}

// What the store says a restart must bring back, in the terms of the console's snapshot.
struct StoredProgress {
    explicit StoredProgress(const std::map<std::string, std::string>& values) : values(values) {}

    // The first difference from the snapshot, or empty when it holds what the store holds.
    std::string DifferenceFrom(const Json& state) const {
        for (const auto& [member, key] :
             std::map<std::string, std::string>{{"coin", "COIN"},
                                                {"totalCoinEarned", "TOTAL_COIN_EARN"},
                                                {"mapCoinEarned", "MAP_COIN_EARNED0"},
                                                {"mapCoinUsed", "MAP_COIN_USED0"}}) {
            if (state[member] != Int(key, 0)) {
                return member + " " + state[member].dump() + ", stored " + Text(key);
            }
        }
        for (const auto& [key, value] : values) {
            if (key.starts_with(PILE) && !HoldsStoredCount(state, key.substr(PILE.size()))) {
                return key + " stored " + value;
            }
        }
        for (const Json& zone : state["zones"]) {
            const std::string id = zone["id"];
            if (values.contains(REMAINING + id) &&
                (zone["remaining"] != Int(REMAINING + id, 0) ||
                 zone["bought"] != (Int(REMAINING + id, 0) <= 0))) {
                return zone.dump() + ", stored remaining " + Text(REMAINING + id);
            }
            if (values.contains(UNLOCKED + id) &&
                zone["unlocked"] != (Int(UNLOCKED + id, 0) != 0)) {
                return zone.dump() + ", stored unlocked " + Text(UNLOCKED + id);
            }
        }
        return {};
    }

    bool Bought(const std::string& zoneID) const {
        return values.contains(REMAINING + zoneID) && Int(REMAINING + zoneID, 1) <= 0;
    }

private:
    static inline const std::string PILE = "STACK_COUNT_";
    static inline const std::string REMAINING = "BUY_ZONE_REMAINNING_PRICE_COUNT";
    static inline const std::string UNLOCKED = "IS_ULOCK_BUY_ZONE";

    std::string Text(const std::string& key) const {
        return values.contains(key) ? values.at(key) : "nothing";
    }
    int Int(const std::string& key, int missing) const {
        return values.contains(key) ? std::stoi(values.at(key)) : missing;
    }
    // A machine that finds goods on its input tray starts working in the frame it loads and
    // takes one of them, before any snapshot can be read.
    bool HoldsStoredCount(const Json& state, const std::string& id) const {
        const int stored = Int(PILE + id, 0);
        for (const Json& pile : state["piles"]) {
            if (pile["id"] != id) {
                continue;
            }
            const int count = pile["count"];
            const bool machineInput = pile["path"].get<std::string>().ends_with("/Input");
            return count == stored || (machineInput && count == stored - 1);
        }
        return false;
    }

    std::map<std::string, std::string> values;
};

// Killed without warning at a random game minute, the save holds a consistent mart: the console
// started on it shows exactly the stored progress, and playing on from it buys more.
TEST_F(AutoplayInterrupted, AKilledRunLeavesASaveThatLoadsAndPlaysOn) {
    std::mt19937 random(std::random_device{}());
    const int minute = std::uniform_int_distribution<int>(1, 4)(random);
    SCOPED_TRACE("killed after game minute " + std::to_string(minute));
    Start(1200);
    ASSERT_TRUE(ReachMinute(minute)) << game->Log();
    game->Signal(SIGKILL);
    ASSERT_EQ(game->Wait(), 128 + SIGKILL);

    const StoredProgress stored(StoredValues(save));
    Json restored;
    std::string difference = "no snapshot of the mart";
    {
        ConsoleSession console(save, {"--headless", "--seed", std::to_string(SEED)});
        Json state = console.FirstStateInMart();
        for (int frame = 0; frame < 120 && !(difference = stored.DifferenceFrom(state)).empty();
             ++frame) {
            console.Ok({{"cmd", "advance"}, {"frames", 1}});
            state = console.State();
        }
        restored = state;
        console.Ok({{"cmd", "quit"}});
    }
    ASSERT_EQ(difference, "") << restored.dump();

    const ChildResult playedOn = RunGame(AutoplayArguments(save, 600, SEED));
    ASSERT_EQ(playedOn.exitCode, 0) << playedOn.err;
    const Json summary = SummaryOf(playedOn.out);
    ASSERT_FALSE(summary["zonesBought"].empty()) << summary.dump();
    for (const Json& zone : summary["zonesBought"]) {
        EXPECT_FALSE(stored.Bought(zone["id"])) << zone.dump() << " was bought before the kill";
    }
}

}  // namespace
