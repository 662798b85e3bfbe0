#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"

// The play screen's buttons pulse on the real game when the coins in hand buy something new:
// the Upgrades button for an upgrade of this mart, the Shop button for a hat.
namespace {

using Json = ConsoleSession::Json;

constexpr const char* UPGRADE_BUTTON = "PlayGUI/UpgradeButton";
constexpr const char* SHOP_BUTTON = "PlayGUI/ShopButton";
// The cheapest upgrade of the first mart at level 0, and the next one.
constexpr int PLAYER_SPEED_COST = 40;
constexpr int PLAYER_CAPACITY_COST = 60;
constexpr const char* PLAYER_SPEED_LEVEL = "UPGRADE_LEVELupgrade_map0_player_speed";

// The `pulsing` of the button's widget entry in `screen`.
bool Pulsing(ConsoleSession& console, const std::string& path) {
    const Json widgets = console.Ok({{"cmd", "screen"}})["screen"]["widgets"];
    for (const Json& widget : widgets) {
        if (widget["path"] == path) {
            return widget["button"]["pulsing"].get<bool>();
        }
    }
    ADD_FAILURE() << path << " is not on the screen";
    return false;
}

void SetPrefsInt(ConsoleSession& console, const std::string& key, int value) {
    console.Ok({{"cmd", "prefs"}, {"set", key}, {"int", value}});
    console.Advance(0.1);
}

TEST(ConsolePulses, TheUpgradesButtonPulsesWhileAnUpgradeOfTheMartIsAffordableAndNotMaxed) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    SetPrefsInt(console, "COIN", PLAYER_SPEED_COST - 1);
    EXPECT_FALSE(Pulsing(console, UPGRADE_BUTTON));
    SetPrefsInt(console, "COIN", PLAYER_SPEED_COST);
    EXPECT_TRUE(Pulsing(console, UPGRADE_BUTTON));
    SetPrefsInt(console, "COIN", 0);
    EXPECT_FALSE(Pulsing(console, UPGRADE_BUTTON)) << "the pulse stops with the coins spent";

    SetPrefsInt(console, PLAYER_SPEED_LEVEL, 5);
    SetPrefsInt(console, "COIN", PLAYER_CAPACITY_COST - 1);
    EXPECT_FALSE(Pulsing(console, UPGRADE_BUTTON)) << "a maxed upgrade is not for sale";
    SetPrefsInt(console, "COIN", PLAYER_CAPACITY_COST);
    EXPECT_TRUE(Pulsing(console, UPGRADE_BUTTON));
}

TEST(ConsolePulses, TheShopButtonPulsesWhileALockedCoinHatIsAffordable) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    SetPrefsInt(console, "COIN", 0);
    EXPECT_FALSE(Pulsing(console, SHOP_BUTTON));
    SetPrefsInt(console, "COIN", 1000000);
    EXPECT_TRUE(Pulsing(console, SHOP_BUTTON));
}

// A price tag's coin bounces while the balance would finish its zone.
TEST(ConsolePulses, APriceTagBouncesWhileTheCoinsInHandBuyItsZone) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    auto firstTag = [&] {
        const Json tags = console.Ok({{"cmd", "screen"}})["screen"]["priceTags"];
        EXPECT_FALSE(tags.empty());
        return tags.empty() ? Json() : tags.front();
    };
    SetPrefsInt(console, "COIN", 0);
    EXPECT_EQ(firstTag()["bouncing"], false);
    const int price = std::stoi(firstTag()["text"].get<std::string>());
    SetPrefsInt(console, "COIN", price - 1);
    EXPECT_EQ(firstTag()["bouncing"], false);
    SetPrefsInt(console, "COIN", price);
    EXPECT_EQ(firstTag()["bouncing"], true);
}

}  // namespace
