/*
 * Drives the game in a real window through ConsoleSession and compares what the window shows with
 * what the game state reports. Both tests skip without a DISPLAY, play on a temporary save folder,
 * and finish with a quit command whose exit code must be 0. The first makes one sale, then checks
 * the coin bar, the price tags and the size of a screenshot; the second opens and closes two
 * screens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/MartSales.h"

namespace {

using Json = ConsoleSession::Json;

// The edges count as inside: with x 0 and width 540, a point at 540 passes and one at 541 does
// not.
bool Contains(const Json& rect, const Json& point) {
    const float x = point[0];
    const float y = point[1];
    return x >= rect["x"].get<float>() &&
           x <= rect["x"].get<float>() + rect["width"].get<float>() &&
           y >= rect["y"].get<float>() && y <= rect["y"].get<float>() + rect["height"].get<float>();
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    const std::string bytes = prefs_test::ReadBytes(file);
    // The height is the last field read and ends at byte 24, so a shorter file must be turned away
    // before the offsets are used.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    const auto at = [&](std::size_t offset) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The bytes come highest first: 0, 0, 3, 192 gives 3 * 256 + 192 = 960. The cast keeps
            // bytes above 127 from counting as negative where char is signed.
            value = value * 256 + static_cast<unsigned char>(bytes[offset + i]);
        }
        return value;
    };
    return {at(16), at(20)};
}

// The console in the window: after a sale the play screen shows what the state says. The coin
// bar reads the balance, and each price tag covers the point of the 3-D view its zone's tag
// point is drawn at, unless it was kept inside the screen.
TEST(ConsoleWindow, ThePlayScreenShowsWhatTheStateSays) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no DISPLAY: the window tests run under xvfb-run (make test)";
    }
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--seed", "1"});
    MartSales mart(console);
    console.WaitForMart();
    mart.BuyFirstZone();
    mart.FetchBread();
    ASSERT_GT(mart.Sell(), 0);

    // State and screen are read back to back because the checks below compare one with the other;
    // a payment landing between them would look like a wrong display.
    const Json state = console.State();
    const Json screen = console.Ok({{"cmd", "screen"}})["screen"];
    ASSERT_FALSE(screen["coinBar"].is_null());
    EXPECT_EQ(screen["coinBar"]["text"], std::to_string(state["coin"].get<int>()));
    ASSERT_FALSE(screen["priceTags"].empty()) << "the next zone shows its price";
    for (const Json& tag : screen["priceTags"]) {
        ASSERT_FALSE(tag["tagPoint"].is_null()) << tag.dump();
        // A clamped tag has been moved off its point, so only its place on the screen is checked:
        // the top left corner through Contains, then the right and bottom edges. On a screen 540
        // wide, a tag at 500 may be 40 wide but not 41.
        if (tag["clamped"]) {
            const Json& rect = tag["rect"];
            EXPECT_TRUE(
                Contains(
                    {{"x", 0}, {"y", 0}, {"width", screen["width"]}, {"height", screen["height"]}},
                    Json::array({rect["x"], rect["y"]})) &&
                rect["x"].get<float>() + rect["width"].get<float>() <=
                    screen["width"].get<float>() &&
                rect["y"].get<float>() + rect["height"].get<float>() <=
                    screen["height"].get<float>())
                << "a clamped tag is whole inside the screen: " << tag.dump();
        } else {
            EXPECT_TRUE(Contains(tag["rect"], tag["tagPoint"])) << tag.dump();
        }
        EXPECT_EQ(tag["text"],
                  std::to_string(MartSales::Zone(state, tag["zone"])["remaining"].get<int>()))
            << tag.dump();
    }

    const std::filesystem::path shot = folder / "frame.png";
    console.Ok({{"cmd", "screenshot"}, {"file", shot.string()}});
    EXPECT_EQ(PngSize(shot),
              std::make_pair(screen["width"].get<int>(), screen["height"].get<int>()));
    console.Ok({{"cmd", "quit"}});
    EXPECT_EQ(console.Process().Wait(), 0);
}

// In the window: a screen opened by a tap on its button closes by Escape, and the next one by a
// tap on its close button.
TEST(ConsoleWindow, AScreenOpenedByItsButtonClosesByEscapeAndByItsCloseButton) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no DISPLAY: the window tests run under xvfb-run (make test)";
    }
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--seed", "1"});
    console.WaitForMart();
    // Asks the game again on each call, so every check sees the list as it is after the latest
    // Advance.
    const auto screens = [&console] { return console.State()["screens"]; };

    console.Ok({{"cmd", "press"}, {"button", "PlayGUI/ShopButton"}});
    console.Advance(1.0);
    ASSERT_EQ(screens(), Json::array({"ShopGUI"}));
    console.Ok({{"cmd", "key"}, {"key", "Escape"}});
    console.Advance(1.0);
    EXPECT_TRUE(screens().empty());

    console.Ok({{"cmd", "press"}, {"button", "PlayGUI/UpgradeButton"}});
    console.Advance(1.0);
    ASSERT_EQ(screens(), Json::array({"UpgradesGUI"}));
    console.Ok({{"cmd", "press"}, {"button", "GUIController/UpgradesGUI/Panel/CloseButton"}});
    console.Advance(1.0);
    EXPECT_TRUE(screens().empty());
    console.Ok({{"cmd", "quit"}});
    EXPECT_EQ(console.Process().Wait(), 0);
}

}  // namespace
