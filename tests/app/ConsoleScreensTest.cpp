#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/MartSales.h"

namespace {

using Json = ConsoleSession::Json;

bool Lists(const Json& state, const std::string& screen) {
    for (const Json& name : state["screens"]) {
        if (name == screen) {
            return true;
        }
    }
    return false;
}

// The screen's close button as `screen` lists it; empty when it is not listed.
std::string CloseButtonOf(ConsoleSession& console, const std::string& screen) {
    const Json snapshot = console.Ok({{"cmd", "screen"}})["screen"];
    for (const Json& widget : snapshot["widgets"]) {
        const std::string path = widget["path"];
        if (widget.contains("button") && path.find("/" + screen + "/") != std::string::npos &&
            path.ends_with("/CloseButton")) {
            return path;
        }
    }
    return {};
}

class ConsoleScreens : public ::testing::Test {
protected:
    void SetUp() override { console.WaitForMart(); }

    // Opened the way a player or the game opens it, and settled.
    void Open(const std::string& screen, const Json& how) {
        console.Ok(how);
        console.Advance(1.0);
        ASSERT_TRUE(Lists(console.State(), screen)) << screen << " opens";
    }

    prefs_test::TemporaryDirectory folder;
    ConsoleSession console{folder / "save", {"--headless"}};
};

// Every screen that can open, opened by its button where the play screen has one, is listed
// with its widgets, and a tap on its own close button closes it and frees the joystick.
TEST_F(ConsoleScreens, EachScreenClosesFromItsOwnCloseButton) {
    struct Case {
        const char* screen;
        Json open;
    };
    const Case cases[] = {
        {"SettingGUI", {{"cmd", "press"}, {"button", "PlayGUI/SettingButton"}}},
        {"UpgradesGUI", {{"cmd", "press"}, {"button", "PlayGUI/UpgradeButton"}}},
        {"ShopGUI", {{"cmd", "press"}, {"button", "PlayGUI/ShopButton"}}},
        {"MartIncomeGUI", {{"cmd", "gui"}, {"name", "MartIncomeGUI"}, {"open", true}}},
        {"PhoneOrderGUI", {{"cmd", "gui"}, {"name", "PhoneOrderGUI"}, {"open", true}}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.screen);
        Open(given.screen, given.open);
        EXPECT_FALSE(console.Send({{"cmd", "stick"}, {"x", 0}, {"y", 1}})["ok"])
            << "the open screen covers the joystick";

        const std::string close = CloseButtonOf(console, given.screen);
        ASSERT_FALSE(close.empty()) << console.Ok({{"cmd", "screen"}}).dump();
        console.Ok({{"cmd", "press"}, {"button", close}});
        console.Advance(1.0);
        EXPECT_FALSE(Lists(console.State(), given.screen));
        EXPECT_TRUE(console.Send({{"cmd", "stick"}, {"x", 0}, {"y", 0}})["ok"])
            << "the joystick is free again";
    }
}

// Escape closes the screen opened last first, then the one below it; with none open it does
// nothing at all. A controller's B and Back do the same.
TEST_F(ConsoleScreens, TheBackKeysCloseTheTopmostScreenOnly) {
    Open("ShopGUI", {{"cmd", "press"}, {"button", "PlayGUI/ShopButton"}});
    Open("SettingGUI", {{"cmd", "gui"}, {"name", "SettingGUI"}, {"open", true}});

    console.Ok({{"cmd", "key"}, {"key", "Escape"}});
    console.Advance(1.0);
    Json state = console.State();
    EXPECT_FALSE(Lists(state, "SettingGUI"));
    EXPECT_TRUE(Lists(state, "ShopGUI")) << "the screen below stays";

    console.Ok({{"cmd", "key"}, {"key", "ControllerB"}});
    console.Advance(1.0);
    EXPECT_TRUE(console.State()["screens"].empty());

    const Json coins = console.State()["coin"];
    console.Ok({{"cmd", "key"}, {"key", "Escape"}});
    console.Advance(1.0);
    state = console.State();
    EXPECT_TRUE(state["screens"].empty());
    EXPECT_EQ(state["coin"], coins);
    EXPECT_EQ(state["scene"], "Map 0") << "nothing to close: the game plays on";

    Open("UpgradesGUI", {{"cmd", "press"}, {"button", "PlayGUI/UpgradeButton"}});
    console.Ok({{"cmd", "key"}, {"key", "ControllerBack"}});
    console.Advance(1.0);
    EXPECT_TRUE(console.State()["screens"].empty());
}

// The "+N" texts over the player now showing, as `screen` lists them.
std::vector<std::string> CoinGainTexts(ConsoleSession& console) {
    std::vector<std::string> texts;
    const Json snapshot = console.Ok({{"cmd", "screen"}})["screen"];
    for (const Json& widget : snapshot["widgets"]) {
        const std::string path = widget["path"];
        if (widget.contains("text") && path.starts_with("PlayGUI/WorldFollowers/CoinGainText")) {
            texts.push_back(widget["text"]);
        }
    }
    return texts;
}

// Bills picked up rise as "+N" over the player and are gone a moment later; the coin bar reads
// the balance all the while.
TEST_F(ConsoleScreens, PickedUpMoneyRisesAsPlusNWhileTheCoinBarReadsTheBalance) {
    MartSales mart(console);
    mart.BuyFirstZone();
    EXPECT_TRUE(CoinGainTexts(console).empty()) << "paying shows no gain";
    mart.FetchBread();
    ASSERT_GT(mart.Sell(), 0);

    const std::vector<std::string> texts = CoinGainTexts(console);
    ASSERT_FALSE(texts.empty()) << "the last bills still rise";
    for (const std::string& text : texts) {
        ASSERT_TRUE(text.starts_with("+")) << text;
        EXPECT_GT(std::stoi(text.substr(1)), 0) << text;
    }
    const Json screen = console.Ok({{"cmd", "screen"}})["screen"];
    EXPECT_EQ(screen["coinBar"]["text"], std::to_string(console.State()["coin"].get<int>()));

    console.Advance(1.5);
    EXPECT_TRUE(CoinGainTexts(console).empty()) << "the text went back to its pool";
}

TEST_F(ConsoleScreens, AnUnknownKeyIsRefusedNamingTheKeys) {
    const Json answer = console.Send({{"cmd", "key"}, {"key", "F13"}});
    EXPECT_FALSE(answer["ok"]);
    const std::string error = answer["error"];
    EXPECT_NE(error.find("F13"), std::string::npos) << error;
    EXPECT_NE(error.find("Escape"), std::string::npos) << error;
}

}  // namespace
