#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"

// The upgrade screen on the real game through the console, headless: opened by the play
// screen's button, upgrades bought by pressing the buttons `screen` names, for coins and by an
// ad of the test network.
namespace {

using Json = ConsoleSession::Json;

constexpr const char* UPGRADE_BUTTON = "PlayGUI/UpgradeButton";
constexpr const char* PLAYER_CAPACITY = "upgrade_map0_player_capacity";
constexpr const char* PLAYER_SPEED = "upgrade_map0_player_speed";
constexpr const char* BREAD_OVEN_OUTPUT = "Machines/Bread Oven/Output";
const std::string SHIPPED_NETWORK = CORNERMART_SOURCE_DIR "/content/ads/TestAdNetwork.json";
// The shipped network's rewarded video.
constexpr double REWARDED_SECONDS = 15.0;

Json Screen(ConsoleSession& console) {
    return console.Ok({{"cmd", "screen"}})["screen"];
}

// The row of the open upgrade screen that shows `id`, if one does.
std::optional<Json> RowOf(ConsoleSession& console, const std::string& id) {
    const Json screens = Screen(console)["upgrades"];
    if (screens.empty()) {
        return std::nullopt;
    }
    for (const Json& row : screens.front()["rows"]) {
        if (row["id"] == id) {
            return row;
        }
    }
    return std::nullopt;
}

// A stored int; 0, its default, while the key was never written.
int Prefs(ConsoleSession& console, const std::string& key) {
    const Json value = console.Ok({{"cmd", "prefs"}, {"get", key}})["value"];
    return value.is_null() ? 0 : value.get<int>();
}

void SetCoins(ConsoleSession& console, int coins) {
    console.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", coins}});
}

void OpenUpgrades(ConsoleSession& console) {
    console.Ok({{"cmd", "press"}, {"button", UPGRADE_BUTTON}});
    console.Advance(1.0);
}

void Close(ConsoleSession& console) {
    console.Ok({{"cmd", "key"}, {"key", "Escape"}});
    console.Advance(1.0);
}

// Breads the player carries away from a full bread oven pile: as many as its stack takes.
std::size_t BreadsCarriedFromTheOven(ConsoleSession& console) {
    console.Advance(25.0);
    EXPECT_EQ(console.Ok({{"cmd", "walk"}, {"to", BREAD_OVEN_OUTPUT}})["arrived"], true);
    console.Advance(2.0);
    return console.State()["player"]["stack"].size();
}

TEST(ConsoleUpgrades, TheUpgradeButtonOpensThreeTabsOfTheMartsUpgradesAndTheExitButtonClosesThem) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    OpenUpgrades(console);
    const Json screens = Screen(console)["upgrades"];
    ASSERT_EQ(screens.size(), 1u);
    const Json& screen = screens.front();
    EXPECT_EQ(screen["path"], "GUIController/UpgradesGUI");
    ASSERT_EQ(screen["tabs"].size(), 3u);
    EXPECT_EQ(screen["tabs"][0]["current"], true);
    ASSERT_EQ(screen["rows"].size(), 2u);
    EXPECT_EQ(screen["rows"][0]["id"], PLAYER_SPEED);
    EXPECT_EQ(screen["rows"][1]["name"], "Capacity - Lv1");
    EXPECT_EQ(screen["rows"][1]["owner"], "Player");
    EXPECT_EQ(screen["rows"][1]["price"], "60");

    console.Ok({{"cmd", "press"}, {"button", screen["tabs"][2]["path"]}});
    console.Advance(0.5);
    const Json machines = Screen(console)["upgrades"].front();
    EXPECT_EQ(machines["tabs"][2]["current"], true);
    ASSERT_EQ(machines["rows"].size(), 10u);
    EXPECT_EQ(machines["rows"][0]["inView"], true);
    EXPECT_EQ(machines["rows"][9]["inView"], false) << "below the list's viewport";

    console.Ok({{"cmd", "press"}, {"button", "GUIController/UpgradesGUI/Panel/ExitButton"}});
    console.Advance(1.0);
    EXPECT_TRUE(console.State()["screens"].empty()) << "the exit button closes the screen";
}

// Too few coins: nothing changes and the coin bar shakes its warning. Enough: the level rises
// by one, the map counts the cost as spent, the row offers the next level, and the player
// carries one more good (three at level 0, one more a level).
TEST(ConsoleUpgrades, BuyingCarryCapacityForCoinsLetsThePlayerCarryOneMore) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    const std::string levelKey = std::string("UPGRADE_LEVEL") + PLAYER_CAPACITY;
    SetCoins(console, 59);
    OpenUpgrades(console);
    std::optional<Json> row = RowOf(console, PLAYER_CAPACITY);
    ASSERT_TRUE(row && (*row)["coinButton"].is_string()) << Screen(console).dump();
    const Json before = console.State();

    console.Ok({{"cmd", "press"}, {"button", (*row)["coinButton"]}});
    console.Advance(0.1);
    EXPECT_EQ(Screen(console)["coinBar"]["warning"], true);
    EXPECT_EQ(Prefs(console, levelKey), 0);
    EXPECT_EQ(console.State()["coin"], 59);
    EXPECT_EQ(console.State()["mapCoinUsed"], before["mapCoinUsed"]);
    EXPECT_EQ(RowOf(console, PLAYER_CAPACITY), row) << "the row is as it was";
    console.Advance(1.0);

    SetCoins(console, 100);
    console.Ok({{"cmd", "press"}, {"button", (*row)["coinButton"]}});
    console.Advance(0.1);
    const Json after = console.State();
    EXPECT_EQ(Prefs(console, levelKey), 1);
    EXPECT_EQ(after["coin"], 40);
    EXPECT_EQ(after["mapCoinUsed"], before["mapCoinUsed"].get<int>() + 60);
    EXPECT_EQ(Screen(console)["upgrades"].front()["panelShown"], false)
        << "the panel hides while the camera shows the upgrade";
    console.Advance(4.0);
    row = RowOf(console, PLAYER_CAPACITY);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["name"], "Capacity - Lv2");
    EXPECT_EQ((*row)["price"], "180");

    Close(console);
    EXPECT_EQ(BreadsCarriedFromTheOven(console), 4u);
}

// The third level of the player's speed is watched: the test network's rewarded video plays
// to its end and the level is granted.
TEST(ConsoleUpgrades, AWatchAdsLevelIsBoughtByWatchingARewardedVideo) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save",
                           {"--headless", "--ad-network", SHIPPED_NETWORK, "--remote-config",
                            (folder / "no-remote-config.json").string()});
    const std::string levelKey = std::string("UPGRADE_LEVEL") + PLAYER_SPEED;
    console.Ok({{"cmd", "prefs"}, {"set", levelKey}, {"int", 2}});
    console.WaitUntil(
        [](const Json& state) {
            const Json& ads = state["ads"];
            return state["scene"] == "Map 0" && !ads.is_null() && ads["showing"].is_null() &&
                   ads["ready"]["rewarded"] == true;
        },
        30.0, "the first app-open ad has closed and a rewarded video is ready");
    OpenUpgrades(console);
    const std::optional<Json> row = RowOf(console, PLAYER_SPEED);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["name"], "Speed - Lv3");
    ASSERT_TRUE((*row)["adsButton"].is_string()) << row->dump();
    EXPECT_TRUE((*row)["coinButton"].is_null());
    const int coins = console.State()["coin"];

    console.Ok({{"cmd", "press"}, {"button", (*row)["adsButton"]}});
    console.Advance(0.1);
    const Json showing = console.State()["ads"]["showing"];
    ASSERT_FALSE(showing.is_null());
    EXPECT_EQ(showing["placement"], "upgrade");
    EXPECT_EQ(Prefs(console, levelKey), 2) << "nothing before the end of the video";

    console.Advance(REWARDED_SECONDS + 1.0);
    EXPECT_TRUE(console.State()["ads"]["showing"].is_null());
    EXPECT_EQ(Prefs(console, levelKey), 3);
    EXPECT_EQ(console.State()["coin"], coins) << "an ad level costs no coins";
    console.Advance(4.0);
    EXPECT_EQ((*RowOf(console, PLAYER_SPEED))["name"], "Speed - Lv4");
}

}  // namespace

// The machines' list is longer than its view: a row below the view cannot be pressed until
// the wheel over the list brings it in, and the wheel the other way takes it out again.
TEST(ConsoleUpgrades, TheWheelOverTheListBringsRowsBelowTheViewIntoIt) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    OpenUpgrades(console);
    const Json tabs = Screen(console)["upgrades"].front()["tabs"];
    console.Ok({{"cmd", "press"}, {"button", tabs[2]["path"]}});
    console.Advance(0.1);
    const std::string lastRow = "upgrade_map0_second_oven_capacity";
    ASSERT_TRUE(RowOf(console, lastRow));
    EXPECT_EQ((*RowOf(console, lastRow))["inView"], false);

    const std::string list = "GUIController/UpgradesGUI/Panel/List";
    console.Ok({{"cmd", "scroll"}, {"over", list}, {"notches", -50}});
    console.Advance(0.5);
    EXPECT_EQ((*RowOf(console, lastRow))["inView"], true);
    EXPECT_EQ((*RowOf(console, "upgrade_map0_bread_oven_speed"))["inView"], false);

    console.Ok({{"cmd", "scroll"}, {"over", list}, {"notches", 50}});
    console.Advance(0.5);
    EXPECT_EQ((*RowOf(console, lastRow))["inView"], false);
    EXPECT_EQ((*RowOf(console, "upgrade_map0_bread_oven_speed"))["inView"], true);
    const Json tooFar = console.Send({{"cmd", "scroll"}, {"over", list}, {"notches", 101}});
    EXPECT_EQ(tooFar["ok"], false);
    EXPECT_NE(tooFar.value("error", "").find("notches"), std::string::npos) << tooFar.dump();
    console.Ok({{"cmd", "quit"}});
}
