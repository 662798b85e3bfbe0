/*
 * Plays the income of the marts and the trip between them through live console sessions. The
 * income tests write progress into the prefs, open the income screen and compare its rows with the
 * coins and maps in the state. The car test starts from stored progress, rides to the second mart
 * and then starts the game again. Sessions on one save follow each other: a new one starts only
 * after the last was told to quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

// The mart income screen and the map car on the real game through the console, headless:
// the rewards a mart pays every two hours, the extra after a watched ad, and the car that
// drives the player to the second mart.
namespace {

using Json = ConsoleSession::Json;

const std::string SHIPPED_NETWORK = CORNERMART_SOURCE_DIR "/content/ads/TestAdNetwork.json";
constexpr const char* INCOME_BUTTON = "PlayGUI/MartIncomeButton";
constexpr const char* MAP_CAR = "Drive-Up/Map Car Area/Map Car";
constexpr double REWARDED_SECONDS = 15.0;  // the shipped network's rewarded video

class ConsoleMartIncome : public FreshSaveTest {
protected:
    // Writes into the save of the running game, so a test can choose progress without playing for
    // it.
    static void SetInt(ConsoleSession& game, const std::string& key, int value) {
        game.Ok({{"cmd", "prefs"}, {"set", key}, {"int", value}});
    }
    // 0 for a key never written.
    static int GetInt(ConsoleSession& game, const std::string& key) {
        const Json value = game.Ok({{"cmd", "prefs"}, {"get", key}})["value"];
        return value.is_null() ? 0 : value.get<int>();
    }
    // The income screen opened by its button on the play screen; its rows.
    static Json OpenIncome(ConsoleSession& game) {
        game.Ok({{"cmd", "press"}, {"button", INCOME_BUTTON}});
        game.Advance(1);
        return Rows(game);
    }
    // A closed screen shows as null and is reported as such, before rows is looked up in it.
    static Json Rows(ConsoleSession& game) {
        const Json income = game.Ok({{"cmd", "screen"}})["screen"]["martIncome"];
        if (income.is_null()) {
            game.Fail("the mart income screen is not open");
        }
        return income["rows"];
    }
    static void Close(ConsoleSession& game) {
        game.Ok({{"cmd", "press"}, {"button", "GUIController/MartIncomeGUI/Panel/CloseButton"}});
        game.Advance(1);
    }
    // A save in which the second mart is open, so the play screen offers the income button.
    ConsoleSession StartWithSecondMart(std::vector<std::string> arguments) {
        {
            // The first session only sets the flag that opens the second mart. It is told to quit
            // and its block ends before the next one starts on the same save.
            ConsoleSession first(save, headless);
            first.WaitForMart();
            SetInt(first, "MAP_LOCKED1", 1);
            first.Ok({{"cmd", "quit"}});
        }
        return ConsoleSession(save, std::move(arguments));
    }
};

TEST_F(ConsoleMartIncome, AMartPaysTwiceItsZonesEveryTwoHours) {
    ConsoleSession game = StartWithSecondMart(headless);
    game.WaitForMart();
    // Map 0 holds 66 steps (zones and upgrade levels); map 1's total is its upgrade levels
    // and a stored base of zones, chosen here so that a third of it is a whole number.
    SetInt(game, "MAP_PROGRESS0", 33);
    // With a stored base of 0 the total in the state is the upgrade levels alone, which is what
    // the next lines need.
    SetInt(game, "TOTAL_MAP_PROGRESS1", 0);
    const int levels1 = game.State()["maps"][1]["total"];
    // Brings the total up to a multiple of 3 and lies between 1 and 3, never 0. With 40 levels, 40
    // % 3 is 1, so the base is 2, the total 42 and the progress 14, shown as 33.3%.
    const int base1 = 3 - levels1 % 3;
    SetInt(game, "TOTAL_MAP_PROGRESS1", base1);
    SetInt(game, "MAP_PROGRESS1", (levels1 + base1) / 3);
    const Json maps = game.State()["maps"];
    ASSERT_EQ(maps.size(), 3u);
    ASSERT_EQ(maps[0]["total"], 66);
    ASSERT_EQ(maps[1]["total"], levels1 + base1);
    Json rows = OpenIncome(game);
    EXPECT_EQ(rows[0]["progress"], "Mart 1 - 50% complete");
    EXPECT_EQ(rows[1]["progress"], "Mart 2 - 33.3% complete");
    EXPECT_EQ(rows[0]["here"], true);
    EXPECT_TRUE(rows[0]["go"].is_null());
    EXPECT_FALSE(rows[1]["go"].is_null());
    Close(game);

    // Eight steps at two coins each make the reward of 16.
    SetInt(game, "MAP_PROGRESS0", 8);
    rows = OpenIncome(game);
    EXPECT_EQ(rows[0]["reward"], "16");
    ASSERT_FALSE(rows[0]["collect"].is_null());
    const Json before = game.State();
    EXPECT_EQ(before["maps"][0]["income"], 16);
    EXPECT_EQ(before["maps"][0]["ready"], true);
    game.Ok({{"cmd", "press"}, {"button", rows[0]["collect"]}});
    const Json after = game.State();
    EXPECT_EQ(after["coin"], before["coin"].get<int>() + 16);
    EXPECT_EQ(after["mapCoinEarned"], before["mapCoinEarned"]) << "counted to no mart";
    EXPECT_EQ(after["maps"][0]["ready"], false);
    rows = Rows(game);
    // Read with no game time advanced since the press, so the countdown still shows the full two
    // hours.
    EXPECT_EQ(rows[0]["countdown"], "02:00:00");
    EXPECT_TRUE(rows[0]["collect"].is_null());
    EXPECT_TRUE(rows[0]["collectExtra"].is_null());

    // Two hours are 7200 seconds; one more takes the clock past the end.
    game.Advance(7201);
    rows = Rows(game);
    EXPECT_TRUE(rows[0]["countdown"].is_null());
    EXPECT_FALSE(rows[0]["collect"].is_null()) << "ready again after two hours";
    EXPECT_EQ(game.State()["maps"][0]["ready"], true);
}

TEST_F(ConsoleMartIncome, TheExtraPaysHalfAsMuchAgainAfterAWatchedAd) {
    ConsoleSession game =
        StartWithSecondMart({"--headless", "--seed", "1", "--ad-network", SHIPPED_NETWORK,
                             "--remote-config", (folder / "no-remote-config.json").string()});
    game.WaitForMart();
    // An ad on the screen or a video not yet ready would spoil the press on the extra button, so
    // both are waited out.
    game.WaitUntil(
        [](const Json& state) {
            return state["ads"]["showing"].is_null() && state["ads"]["ready"]["rewarded"] == true;
        },
        60, "no ad covers the mart and a rewarded video is ready");
    SetInt(game, "MAP_PROGRESS0", 8);
    const Json rows = OpenIncome(game);
    const int coins = game.State()["coin"];
    game.Ok({{"cmd", "press"}, {"button", rows[0]["collectExtra"]}});
    game.Advance(1);
    const Json watching = game.State();
    ASSERT_FALSE(watching["ads"]["showing"].is_null());
    EXPECT_EQ(watching["ads"]["showing"]["placement"], "extra_mart_income");
    EXPECT_EQ(watching["coin"], coins) << "nothing before the end of the video";

    // The video lasts 15 seconds; five more allow for its closing.
    game.WaitUntil([](const Json& state) { return state["ads"]["showing"].is_null(); },
                   REWARDED_SECONDS + 5, "the video has ended");
    // Five further seconds leave room for a second payment, which the exact sum would expose: 8
    // steps x 2 x 1.5 is 24.
    game.Advance(5);
    EXPECT_EQ(game.State()["coin"], coins + 24) << "16 x 1.5, once";
}

// Null when the state lists no such car. A wait that asks for the state of a null car finds no
// match and goes on waiting.
Json MapCarOf(const Json& state) {
    for (const Json& car : state["mapCars"]) {
        if (car["path"] == MAP_CAR) {
            return car;
        }
    }
    return nullptr;
}

TEST_F(ConsoleMartIncome,
       StandingInTheMapCarForItsWholeWaitTakesThePlayerToTheSecondMartAlsoAfterARestart) {
    StoreProgress({"Bread Shelf Zone", "Fruit Stand Zone", "Juice Press Zone", "Juice Shelf Zone",
                   "Second Desk Zone", "Milk Shelf Zone", "Second Oven Zone", "Map Car Zone"},
                  "Orange Tree Zone", 0);
    ConsoleSession game(save, headless);
    const Json start = game.WaitForMart();
    ASSERT_FALSE(MapCarOf(start).is_null()) << "the bought zone shows the car";
    EXPECT_EQ(start["maps"][1]["unlocked"], true) << "the car's presence opens the mart";
    bool incomeButtonShown = false;
    const Json screen = game.Ok({{"cmd", "screen"}});
    for (const Json& widget : screen["screen"]["widgets"]) {
        incomeButtonShown = incomeButtonShown || widget["path"] == INCOME_BUTTON;
    }
    EXPECT_TRUE(incomeButtonShown) << "the play screen offers the income of two marts";
    const int earnedInFirst = GetInt(game, "MAP_COIN_EARNED0");

    game.Ok({{"cmd", "walk"}, {"to", MAP_CAR}, {"timeout", 30}});
    game.WaitUntil([](const Json& s) { return MapCarOf(s)["state"] == "filling"; }, 2,
                   "the ring fills", 0.02);
    // Nearly full but not full: leaving now shows that the trip needs the whole wait. The small
    // step of 0.02 keeps the check from missing this short stretch.
    game.WaitUntil([](const Json& s) { return MapCarOf(s)["fill"].get<float>() >= 0.9f; }, 2,
                   "the ring is nearly full", 0.02);
    game.Ok({{"cmd", "walk"}, {"to", "Drive-Up/Car Spot"}, {"timeout", 30}});
    Json out = game.State();
    EXPECT_EQ(out["scene"], "Map 0");
    EXPECT_EQ(MapCarOf(out)["state"], "idle") << "stepping out at 1.4 s cancels the trip";
    // Longer than the ring had left, so a trip that was still pending would have happened by now.
    game.Advance(2);
    EXPECT_EQ(game.State()["scene"], "Map 0");

    game.Ok({{"cmd", "walk"}, {"to", MAP_CAR}, {"timeout", 30}});
    const Json entered =
        game.WaitUntil([](const Json& s) { return MapCarOf(s)["state"] == "filling"; }, 2,
                       "the ring fills again", 0.02);
    // The ring stood at 0.9 or more before, so a value under 0.2 shows that leaving emptied it.
    EXPECT_LT(MapCarOf(entered)["fill"].get<float>(), 0.2f) << "the ring starts from empty";
    const Json arrived = game.WaitUntil([](const Json& s) { return s["scene"] == "Map 1"; }, 10,
                                        "the second mart is loaded", 0.1);
    EXPECT_EQ(arrived["map"], 1);
    EXPECT_EQ(GetInt(game, "MAP_COIN_EARNED0"), earnedInFirst);
    EXPECT_EQ(GetInt(game, "MAP_COIN_EARNED1"), 0) << "each mart keeps its own counters";
    game.Ok({{"cmd", "quit"}});

    // Every cold start begins in the first mart, whose map car takes the player back.
    ConsoleSession restarted(save, headless);
    EXPECT_EQ(restarted.WaitForMart()["scene"], "Map 0");
    restarted.Ok({{"cmd", "walk"}, {"to", MAP_CAR}, {"timeout", 30}});
    restarted.WaitUntil([](const Json& s) { return s["scene"] == "Map 1"; }, 10,
                        "the second mart is loaded again", 0.1);
}

}  // namespace
