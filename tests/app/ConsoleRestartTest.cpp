#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

namespace {

using Json = ConsoleSession::Json;

// What a save must bring back after a crash: the coins and per-map counters, every pile's
// count and every zone's progress, by unique id. Customers are saved only at quit.
Json Durable(const Json& state) {
    Json kept = {{"coin", state["coin"]},
                 {"totalCoinEarned", state["totalCoinEarned"]},
                 {"mapCoinEarned", state["mapCoinEarned"]},
                 {"mapCoinUsed", state["mapCoinUsed"]}};
    std::map<std::string, Json> piles;
    for (const auto& pile : state["piles"]) {
        piles[pile["id"].get<std::string>()] = pile["count"];
    }
    std::map<std::string, Json> zones;
    for (const auto& zone : state["zones"]) {
        zones[zone["id"].get<std::string>()] = {zone["unlocked"], zone["bought"],
                                                zone["remaining"]};
    }
    kept["piles"] = piles;
    kept["zones"] = zones;
    return kept;
}

class ConsoleRestart : public FreshSaveTest {};

// Two sales and a zone paid in part, then the process is killed without quitting: the save,
// committed after every command, holds exactly what the last snapshot said.
TEST_F(ConsoleRestart, AKilledConsoleLeavesTheSaveOfItsLastAnswer) {
    Json before;
    {
        ConsoleSession console(save, headless);
        MartSales mart(console);
        console.WaitForMart();
        mart.BuyFirstZone();
        mart.FetchBread();
        EXPECT_GT(mart.Sell(), 0);
        EXPECT_GT(mart.Sell(), 0);
        mart.Walk(MartSales::NEXT_ZONE);
        before = console.WaitUntil(
            [](const Json& state) {
                const Json& zone = MartSales::Zone(state, MartSales::NEXT_ZONE);
                return zone["remaining"] < zone["price"];
            },
            2.0, "the next zone takes a first payment");
        ASSERT_GT(MartSales::Zone(before, MartSales::NEXT_ZONE)["remaining"], 0)
            << "the test wants a zone paid in part";
        console.Process().Signal(SIGKILL);
        ASSERT_EQ(console.Process().Wait(), 128 + SIGKILL);
    }
    ConsoleSession restarted(save, headless);
    const Json after = restarted.FirstStateInMart();
    EXPECT_EQ(Durable(after).dump(2), Durable(before).dump(2));
}

// Where the customers stand, on the floor, in a fixed order.
std::multiset<std::pair<float, float>> Standing(const Json& state) {
    std::multiset<std::pair<float, float>> places;
    for (const auto& customer : state["customers"]) {
        places.emplace(customer["position"][0].get<float>(), customer["position"][2].get<float>());
    }
    return places;
}

// SIGTERM ends the console as quit does: exit 0 after the quit-time saves, which bring the
// customers back where they stood on the next start.
TEST_F(ConsoleRestart, SigtermEndsTheConsoleWithTheQuitTimeSaves) {
    Json before;
    {
        ConsoleSession console(save, headless);
        MartSales mart(console);
        console.WaitForMart();
        mart.BuyFirstZone();
        before = console.WaitUntil([](const Json& state) { return !state["customers"].empty(); },
                                   30.0, "a customer comes in");
        console.Process().Signal(SIGTERM);
        EXPECT_EQ(console.Process().Wait(), 0);
    }
    ConsoleSession restarted(save, headless);
    restarted.FirstStateInMart();
    const Json back = restarted.WaitUntil(
        [&](const Json& state) { return state["customers"].size() == before["customers"].size(); },
        2.0, "the saved customers are back", 1.0 / 60.0);
    const auto stood = Standing(before);
    const auto stands = Standing(back);
    ASSERT_EQ(stands.size(), stood.size());
    for (auto was = stood.begin(), is = stands.begin(); was != stood.end(); ++was, ++is) {
        EXPECT_NEAR(is->first, was->first, 0.1f);
        EXPECT_NEAR(is->second, was->second, 0.1f);
    }
}

// A day-long advance is stopped by the end of the input behind it and by SIGINT: it answers
// with the frames it ran, then the console quits as `quit` does.
TEST_F(ConsoleRestart, EndOfInputAndSigintStopARunningAdvanceWhichAnswersFirst) {
    const std::vector<std::pair<std::string, std::function<void(LineProcess&)>>> stops = {
        {"the end of the input", [](LineProcess& game) { game.CloseInput(); }},
        {"SIGINT", [](LineProcess& game) { game.Signal(SIGINT); }},
    };
    for (const auto& [stop, apply] : stops) {
        std::filesystem::remove_all(save);
        ConsoleSession console(save, headless);
        console.WaitForMart();
        LineProcess& game = console.Process();
        ASSERT_TRUE(game.WriteLine(R"({"cmd":"advance","seconds":86400,"id":"day"})"));
        // The answer comes only once the advance ends, so nothing is there yet.
        ASSERT_FALSE(game.ReadLine(std::chrono::milliseconds(500))) << stop;
        apply(game);
        const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(20));
        ASSERT_TRUE(line) << stop << ": no answer after the stop\n" << game.Log();
        const Json answer = Json::parse(*line);
        EXPECT_EQ(answer["ok"], true) << stop << ": " << *line;
        EXPECT_EQ(answer["id"], "day") << stop;
        EXPECT_GT(answer["frames"], 0) << stop;
        EXPECT_LT(answer["frames"], 86400 * 60) << stop;
        EXPECT_FALSE(game.ReadLine(std::chrono::seconds(20))) << stop << ": one answer only";
        EXPECT_EQ(game.Wait(), 0) << stop;
    }
}

}  // namespace
