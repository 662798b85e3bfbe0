#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"

// The first mart's ATM on the real game: standing at it fills the ring, the ring asks for a
// rewarded video, and only a video watched to its end pays.
namespace {

using Json = ConsoleSession::Json;

const std::string SHIPPED_NETWORK = CORNERMART_SOURCE_DIR "/content/ads/TestAdNetwork.json";
constexpr const char* ATM = "Checkout/ATM";
constexpr const char* AWAY = "Staff/Recycle Bin";  // off the ATM, clear of the money pile
constexpr const char* AD_CLOSE_BUTTON = "TestAd/Panel/CloseButton";
// The shipped network's rewarded video, and when its close button shows.
constexpr double REWARDED_SECONDS = 15.0;
constexpr double REWARDED_CLOSE_SECONDS = 5.0;
constexpr double RING_SECONDS = 1.5;

// Headless on the shipped network, with a remote configuration of the test's own (missing: a
// failed fetch), so that no developer's own file leaks in.
ConsoleSession StartOnTheShippedNetwork(const prefs_test::TemporaryDirectory& folder) {
    return ConsoleSession(folder / "save",
                          {"--headless", "--ad-network", SHIPPED_NETWORK, "--remote-config",
                           (folder / "no-remote-config.json").string()});
}

void WaitForRewardedReady(ConsoleSession& console) {
    console.WaitUntil(
        [](const Json& state) {
            const Json& ads = state["ads"];
            return state["scene"] == "Map 0" && !ads.is_null() && ads["showing"].is_null() &&
                   ads["ready"]["rewarded"] == true;
        },
        30.0, "no ad covers the mart and a rewarded video is ready");
}

void Walk(ConsoleSession& console, const std::string& to) {
    const Json answer = console.Ok({{"cmd", "walk"}, {"to", to}, {"timeout", 30}});
    if (answer["arrived"] != true) {
        console.Fail("the player did not reach " + to + ": " + answer.dump());
    }
}

void SetTotalEarned(ConsoleSession& console, int total) {
    console.Ok({{"cmd", "prefs"}, {"set", "TOTAL_COIN_EARN"}, {"int", total}});
}

struct Payout {
    int totalEarned;
    int reward;
};

TEST(ConsoleAtm, AWatchedAdAtTheAtmPaysARewardThatGrowsWithTheCoinsEarned) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console = StartOnTheShippedNetwork(folder);
    for (const Payout& payout :
         std::vector<Payout>{{119, 10}, {120, 25}, {1000, 160}, {2500, 340}}) {
        SCOPED_TRACE(payout.totalEarned);
        WaitForRewardedReady(console);
        SetTotalEarned(console, payout.totalEarned);
        const int coins = console.State()["coin"];
        Walk(console, ATM);
        const Json atm = console.State()["atm"];
        EXPECT_EQ(atm["reward"], payout.reward);
        EXPECT_TRUE(atm["playerAt"].get<bool>());

        console.Advance(RING_SECONDS + 0.2);
        const Json asking = console.State();
        ASSERT_FALSE(asking["ads"]["showing"].is_null()) << "the full ring asks for a video";
        EXPECT_EQ(asking["ads"]["showing"]["placement"], "get_money");
        EXPECT_EQ(asking["coin"], coins) << "nothing before the end of the video";

        console.Advance(REWARDED_SECONDS + 1.0);
        EXPECT_EQ(console.State()["coin"], coins + payout.reward);
        console.Advance(RING_SECONDS + 1.0);
        EXPECT_TRUE(console.State()["ads"]["showing"].is_null())
            << "a new offer needs stepping off and on";
        Walk(console, AWAY);
    }
}

TEST(ConsoleAtm, SteppingOffBeforeTheRingFillsOrClosingTheAdEarlyPaysNothing) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console = StartOnTheShippedNetwork(folder);
    WaitForRewardedReady(console);
    const int coins = console.State()["coin"];

    Walk(console, ATM);
    console.Advance(RING_SECONDS / 2);
    EXPECT_GT(console.State()["atm"]["fill"].get<double>(), 0.0);
    Walk(console, AWAY);
    console.Advance(RING_SECONDS);
    Json state = console.State();
    EXPECT_TRUE(state["ads"]["showing"].is_null()) << "a ring left half full asks for nothing";
    EXPECT_FALSE(state["atm"]["playerAt"].get<bool>());
    EXPECT_EQ(state["coin"], coins);

    Walk(console, ATM);
    console.Advance(RING_SECONDS + 0.2);
    ASSERT_FALSE(console.State()["ads"]["showing"].is_null());
    console.Advance(REWARDED_CLOSE_SECONDS + 0.5);
    console.Ok({{"cmd", "press"}, {"button", AD_CLOSE_BUTTON}});
    console.Advance(1.0);
    state = console.State();
    EXPECT_TRUE(state["ads"]["showing"].is_null());
    EXPECT_EQ(state["coin"], coins) << "a video closed early pays nothing";
}

// A network that has no video to show refuses the ring's request at once: nothing is paid,
// however long the player stays.
TEST(ConsoleAtm, AnAdTheNetworkRefusesPaysNothing) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    SetTotalEarned(console, 1000);
    const int coins = console.State()["coin"];
    Walk(console, ATM);
    console.Advance(RING_SECONDS + REWARDED_SECONDS);
    const Json state = console.State();
    EXPECT_TRUE(state["ads"]["showing"].is_null()) << "the test network has no fill";
    EXPECT_TRUE(state["atm"]["playerAt"].get<bool>());
    EXPECT_EQ(state["coin"], coins);
    EXPECT_EQ(state["totalCoinEarned"], 1000);
}

}  // namespace
