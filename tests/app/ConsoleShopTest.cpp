/*
 * Each test starts a ConsoleSession on the fixture's save, waits for the mart and then alternates
 * button presses and advances of game time with reads of the JSON state. The Json values are
 * snapshots, so the helpers that act on the shop return a freshly read one. The shop has to be
 * open before a hat is tapped, because the tap finds its button path in the shop's cells. Both
 * tests run a second session on the same save, after the first has been told to quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AdsWithoutFill.h"
#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"

// The hat shop on the real game through the console, headless: buying a hat for coins, the
// money warning when they fall short, and the hats a rewarded ad unlocks.
namespace {

using Json = ConsoleSession::Json;

const std::string SHIPPED_NETWORK = CORNERMART_SOURCE_DIR "/content/ads/TestAdNetwork.json";
constexpr const char* SHOP_BUTTON = "PlayGUI/ShopButton";
constexpr const char* AD_CLOSE_BUTTON = "TestAd/Panel/CloseButton";
constexpr const char* BEANIE = "hat_beanie";                // 500 coins
constexpr const char* VIKING_HELMET = "hat_viking_helmet";  // by ad
// The shipped network's rewarded video, and when its close button shows.
constexpr double REWARDED_SECONDS = 15.0;
// Closing between 5 and 15 seconds counts as skipping the video, which the second test relies on.
constexpr double REWARDED_CLOSE_SECONDS = 5.0;

class ConsoleShop : public FreshSaveTest {
protected:
    // Gives a JSON null for a key with no stored value, which is how the first test tells that a
    // hat was never unlocked.
    static Json Prefs(ConsoleSession& game, const std::string& key) {
        return game.Ok({{"cmd", "prefs"}, {"get", key}})["value"];
    }
    // The shop opened by its button on the play screen.
    static Json OpenShop(ConsoleSession& game) {
        game.Ok({{"cmd", "press"}, {"button", SHOP_BUTTON}});
        game.Advance(1);
        return Shop(game);
    }
    static Json Shop(ConsoleSession& game) {
        const Json shop = game.Ok({{"cmd", "screen"}})["screen"]["shop"];
        // The null test comes first because a null value has no "open" to look up.
        if (shop.is_null() || shop["open"] != true) {
            game.Fail("the shop is not open");
        }
        return shop;
    }
    static Json Cell(const Json& shop, const std::string& hat) {
        for (const Json& cell : shop["cells"]) {
            if (cell["hat"] == hat) {
                return cell;
            }
        }
        // A hat without a cell gives null, and its fields then read as null too, so comparing them
        // with true or false fails.
        return nullptr;
    }
    static Json Tap(ConsoleSession& game, const std::string& hat) {
        // The button path is looked up anew for each tap, which also checks that the shop is still
        // open.
        game.Ok({{"cmd", "press"}, {"button", Cell(Shop(game), hat)["path"]}});
        // Within the coin bar's short shake, so a script still sees it.
        game.Advance(0.1);
        return Shop(game);
    }
    static Json WaitForRewardedReady(ConsoleSession& game) {
        return game.WaitUntil(
            [](const Json& state) {
                const Json& ads = state["ads"];
                // A session without ads reports null here, so that is ruled out before the fields
                // are read.
                return !ads.is_null() && ads["showing"].is_null() &&
                       ads["ready"]["rewarded"] == true;
            },
            60, "no ad covers the mart and a rewarded video is ready");
    }
};

TEST_F(ConsoleShop, AFiveHundredCoinHatTakesExactlyFiveHundredAndIsWornAtOnce) {
    ConsoleSession game(save, {"--headless", "--seed", "1", "--ad-network", AdsWithoutFill()});
    game.WaitForMart();
    // One coin short of the price, so the first tap must be refused.
    game.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 499}});
    Json shop = OpenShop(game);
    // Kept from before the refused tap, to show that it leaves the worn hat alone.
    const Json worn = Prefs(game, "CURRENT_SELECTED_HAT_ID");
    EXPECT_EQ(Cell(shop, BEANIE)["price"], "500");
    EXPECT_EQ(Cell(shop, BEANIE)["locked"], true);

    shop = Tap(game, BEANIE);
    EXPECT_EQ(game.State()["coin"], 499);
    EXPECT_EQ(Cell(shop, BEANIE)["locked"], true);
    EXPECT_EQ(Cell(shop, BEANIE)["selected"], false);
    EXPECT_EQ(Prefs(game, "CURRENT_SELECTED_HAT_ID"), worn);
    EXPECT_TRUE(Prefs(game, std::string("IS_UNLOCK_UPGRADE") + BEANIE).is_null());
    EXPECT_EQ(game.Ok({{"cmd", "screen"}})["screen"]["coinBar"]["warning"], true)
        << "the coin bar shakes";

    // Exactly the price: 500 - 500 leaves 0, so having just enough must suffice. The shop is still
    // open from before.
    game.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 500}});
    shop = Tap(game, BEANIE);
    const Json state = game.State();
    EXPECT_EQ(state["coin"], 0);
    EXPECT_EQ(Prefs(game, "COIN"), 0);
    EXPECT_EQ(Prefs(game, "CURRENT_SELECTED_HAT_ID"), BEANIE);
    EXPECT_EQ(Prefs(game, std::string("IS_UNLOCK_UPGRADE") + BEANIE), 1);
    EXPECT_EQ(state["player"]["hat"], "Beanie(Clone)") << "on the player's hat root";
    EXPECT_EQ(shop["preview"]["hat"], "Beanie(Clone)");
    EXPECT_EQ(Cell(shop, BEANIE)["selected"], true);
    EXPECT_TRUE(Cell(shop, BEANIE)["price"].is_null());
    game.Ok({{"cmd", "quit"}});

    ConsoleSession restarted(save, {"--headless", "--seed", "1", "--ad-network", AdsWithoutFill()});
    EXPECT_EQ(restarted.WaitForMart()["player"]["hat"], "Beanie(Clone)") << "kept in the save";
}

// The inner block ends the session without fill before the next one opens the same save.
TEST_F(ConsoleShop, AnAdHatStaysLockedWithoutFillAndUnlocksOnlyAfterAWatchedVideo) {
    {
        ConsoleSession game(save, {"--headless", "--seed", "1", "--ad-network", AdsWithoutFill()});
        game.WaitForMart();
        OpenShop(game);
        game.Advance(3);
        const Json shop = Tap(game, VIKING_HELMET);
        EXPECT_EQ(Cell(shop, VIKING_HELMET)["locked"], true) << "no fill, no video, no hat";
        EXPECT_EQ(Cell(shop, VIKING_HELMET)["ad"], true);
        game.Ok({{"cmd", "quit"}});
    }
    ConsoleSession game(save, {"--headless", "--seed", "1", "--ad-network", SHIPPED_NETWORK,
                               "--remote-config", (folder / "no-remote-config.json").string()});
    game.WaitForMart();
    WaitForRewardedReady(game);
    OpenShop(game);
    Tap(game, VIKING_HELMET);
    const Json showing = game.State()["ads"]["showing"];
    ASSERT_FALSE(showing.is_null());
    EXPECT_EQ(showing["placement"], "get_hat");
    // 5.0 + 0.5 = 5.5 seconds: the close button is up, but the 15-second video is far from its
    // end.
    game.Advance(REWARDED_CLOSE_SECONDS + 0.5);
    game.Ok({{"cmd", "press"}, {"button", AD_CLOSE_BUTTON}});
    game.Advance(0.5);
    EXPECT_EQ(Cell(Shop(game), VIKING_HELMET)["locked"], true) << "a skipped video unlocks nothing";

    // The second attempt needs a rewarded video ready again and no ad on screen.
    WaitForRewardedReady(game);
    Tap(game, VIKING_HELMET);
    game.WaitUntil([](const Json& state) { return state["ads"]["showing"].is_null(); },
                   REWARDED_SECONDS + 5, "the video has ended");
    game.Advance(1);
    const Json shop = Shop(game);
    EXPECT_EQ(Cell(shop, VIKING_HELMET)["locked"], false);
    // The reward also puts the hat on, with no further tap.
    EXPECT_EQ(Cell(shop, VIKING_HELMET)["selected"], true);
    EXPECT_EQ(game.State()["player"]["hat"], "VikingHelmet(Clone)");
}

}  // namespace
