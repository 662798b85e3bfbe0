/*
 * Edits content files under a running game and checks that it takes up good edits and refuses
 * broken ones. Each test works on its own copy of the content and its own save: it writes a file,
 * advances the game by a second and then reads the reload count, the problems and the price tag
 * from the console.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/ContentCopy.h"

namespace {

using Json = ConsoleSession::Json;

const char* const MAP = "scenes/Map 0.json";
// The bread shelf's zone, the first a fresh save can pay for.
const char* const BREAD_PRICE = "\"originalPrice\": 7,";

// Gives an empty text when no such tag is on the screen, which then fails against the expected
// price.
std::string PriceTagOf(const Json& screen) {
    for (const Json& tag : screen["priceTags"]) {
        if (tag["zone"].get<std::string>().find("Bread Shelf Zone") != std::string::npos) {
            return tag["text"];
        }
    }
    return "";
}

class ConsoleLiveContent : public ::testing::Test {
protected:
    // The session starts from the paths of the other two members, so content and folder must stay
    // declared above game; that also lets them outlive it.
    ConsoleLiveContent()
        : game(folder / "save", {"--headless", "--watch-content", "--content", content.root}) {
        game.WaitForMart();
    }

    // The shipped map with the bread shelf's price set to `price`.
    void WriteBreadPrice(const std::string& price) {
        std::string text = content.Read(MAP);
        // The search takes the first exact match, and the comma keeps 7 from matching the start of
        // 70.
        const std::size_t at = text.find(BREAD_PRICE);
        ASSERT_NE(at, std::string::npos) << "the bread shelf's price moved in " << MAP;
        text.replace(at, std::string(BREAD_PRICE).size(), "\"originalPrice\": " + price + ",");
        content.Write(MAP, text);
    }

    ContentCopy content;
    prefs_test::TemporaryDirectory folder;
    ConsoleSession game;
};

TEST_F(ConsoleLiveContent, AnEditReloadsTheMartWithinASecondKeepingTheSave) {
    // 55 is written before the edit, so finding it afterwards shows that the reload did not start
    // a new save.
    game.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 55}});
    game.Advance(1);
    ASSERT_EQ(PriceTagOf(game.Ok({{"cmd", "screen"}})["screen"]), "7");
    const Json before = game.State();
    EXPECT_EQ(before["content"]["watching"], true);
    EXPECT_EQ(before["content"]["reloads"], 0);

    WriteBreadPrice("9");
    game.Advance(1);
    EXPECT_EQ(game.State()["content"]["reloads"], 1) << "seen within a second";
    game.WaitForMart();
    EXPECT_EQ(PriceTagOf(game.Ok({{"cmd", "screen"}})["screen"]), "9");
    const Json after = game.State();
    EXPECT_EQ(after["scene"], "Map 0");
    EXPECT_EQ(after["coin"], 55) << "the save is kept";
    EXPECT_TRUE(after["content"]["problems"].empty());

    // The console's stick drives the new world.
    game.Ok({{"cmd", "stick"}, {"x", 0.0}, {"y", 1.0}});
    game.Advance(1);
    game.Ok({{"cmd", "stick"}, {"x", 0.0}, {"y", 0.0}});
    EXPECT_NE(game.State()["player"]["position"], after["player"]["position"])
        << "the player walked";
}

TEST_F(ConsoleLiveContent, ABrokenEditIsRefusedAndNamedAndTheGameGoesOnWithTheLastGoodContent) {
    // The JSON breaks off after the last colon, so it cannot be parsed.
    content.Write("assets/hats/crown.json", "{\"type\": \"HatData\", \"Cost\": ");
    game.Advance(1);
    const Json refused = game.State();
    EXPECT_EQ(refused["content"]["reloads"], 0);
    ASSERT_FALSE(refused["content"]["problems"].empty());
    EXPECT_NE(refused["content"]["problems"][0].get<std::string>().find("assets/hats/crown.json"),
              std::string::npos)
        << refused["content"]["problems"].dump();
    game.Advance(2);
    EXPECT_EQ(game.State()["scene"], "Map 0") << "the game goes on";
    EXPECT_EQ(PriceTagOf(game.Ok({{"cmd", "screen"}})["screen"]), "7");

    std::ifstream shipped(std::string(CORNERMART_SOURCE_DIR) + "/content/assets/hats/crown.json");
    content.Write("assets/hats/crown.json",
                  std::string(std::istreambuf_iterator<char>(shipped), {}));
    // Both files are written before time moves on, so the mended crown and the new price come in
    // as one reload.
    WriteBreadPrice("8");
    game.Advance(1);
    const Json mended = game.State();
    EXPECT_EQ(mended["content"]["reloads"], 1);
    EXPECT_TRUE(mended["content"]["problems"].empty());
}

}  // namespace
