/*
 * Checks the pacing of interstitial ads on the play screen: a first wait of 150 s, a countdown of
 * two seconds, the ad, then a delay that depends on how many were shown. Stored counts and the ad
 * service are set up before Load. The tests then run simulated seconds and watch the waiter's
 * flag, its countdown panel and the number of ads the client was asked to show.
 */
#include "ui/InterAdsWaiter.h"

#include <gtest/gtest.h>

#include <string>

#include "data/PrefsKeys.h"
#include "ui/PlayScreenFixture.h"

using engine::AdFormat;
using play_test::AdsAnswer;
using play_test::PlayScreenWorld;

namespace {

constexpr const char* WAITER = "PlayGUI/InterAdsWaiter";
constexpr const char* PANEL = "PlayGUI/InterAdsWaiter/Countdown";

TEST(InterAdsWaiter, TheDelayAfterAnInterstitialShrinksWithEachOneShownDownTo90Seconds) {
    // From one ad on, the values follow 145 - 5 * shown: 3 gives 130 and 11 gives 90. For 40 the
    // formula would go negative, so the floor of 90 holds. With none shown there is no delay.
    const std::pair<int, float> delays[] = {{0, 0.0f},   {1, 140.0f}, {2, 135.0f},
                                            {3, 130.0f}, {11, 90.0f}, {40, 90.0f}};
    for (const auto& [shown, delay] : delays) {
        EXPECT_EQ(InterAdsWaiter::GetTimeDelayShow(shown), delay) << shown;
    }
}

// The delay is looked up after the new ad is counted: 2 shown before makes 3, hence 130.
struct PacingCase {
    int shownBefore;
    float delayAfter;
};

TEST(InterAdsWaiter, NoCountdownBefore150SecondsThenTwoSecondsBeforeTheAdAndTheDelayAfterIt) {
    for (const PacingCase& pacing : {PacingCase{0, 140.0f}, PacingCase{2, 130.0f}}) {
        SCOPED_TRACE(pacing.shownBefore);
        PlayScreenWorld game;
        game.store->SetInt(PrefsKeys::NUM_SHOW_INTER, pacing.shownBefore);
        game.InstallAds(AdsAnswer::InterstitialReady);
        game.Load();
        auto* waiter = game.Find<InterAdsWaiter>(WAITER);
        auto* fill = game.Find<engine::Image>(std::string(PANEL) + "/Fill");
        ASSERT_NE(waiter, nullptr);
        ASSERT_NE(fill, nullptr);
        engine::GameObject* panel = game.world.FindByPath(PANEL);
        EXPECT_FALSE(panel->ActiveSelf());

        game.Seconds(148.0);
        EXPECT_FALSE(waiter->IsWaittingShow()) << "no interstitial in the first 150 s";
        // At 150.5 s about a quarter of the countdown is gone, and one second later about three
        // quarters, so the fill is checked on either side of a half.
        game.Seconds(2.5);
        EXPECT_TRUE(waiter->IsWaittingShow());
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_GT(fill->FillAmount(), 0.5f);
        game.Seconds(1.0);
        EXPECT_LT(fill->FillAmount(), 0.5f) << "the fill empties over the countdown";
        EXPECT_EQ(game.client.ShowCount(AdFormat::Interstitial), 0);
        game.Seconds(1.5);
        EXPECT_FALSE(waiter->IsWaittingShow());
        EXPECT_FALSE(panel->ActiveSelf());
        ASSERT_EQ(game.client.ShowCount(AdFormat::Interstitial), 1);
        EXPECT_EQ(game.client.shows.back().placement, "show_full");

        game.client.WatchToTheEnd(AdFormat::Interstitial);
        // The next ad must be loaded again, or the last check would fail for want of a ready ad
        // instead of testing the delay.
        game.client.FinishLoad(AdFormat::Interstitial);
        game.Frames(1);
        EXPECT_EQ(game.data->NumShowInter(), pacing.shownBefore + 1);
        EXPECT_EQ(waiter->TimeDelayShow(), pacing.delayAfter);
        game.Seconds(pacing.delayAfter - 1.0);
        EXPECT_FALSE(waiter->IsWaittingShow()) << "held back by the delay";
        game.Seconds(2.0);
        EXPECT_TRUE(waiter->IsWaittingShow());
    }
}

TEST(InterAdsWaiter, WithoutAnAdServiceNoCountdownEverStarts) {
    PlayScreenWorld game;
    game.Load();
    // Ten seconds past the first wait, so that wait can't be what holds the countdown back.
    game.Seconds(160.0);
    EXPECT_FALSE(game.Find<InterAdsWaiter>(WAITER)->IsWaittingShow());
    EXPECT_FALSE(game.world.FindByPath(PANEL)->ActiveSelf());
}

TEST(InterAdsWaiter, NoCountdownStartsWhileNoInterstitialIsReady) {
    PlayScreenWorld game;
    game.InstallAds(AdsAnswer::NothingReady);
    game.Load();
    game.Seconds(160.0);
    EXPECT_FALSE(game.Find<InterAdsWaiter>(WAITER)->IsWaittingShow());
}

// An ad in front of the game (the first app-open ad, left open in the window) pauses it: no
// countdown starts under it.
TEST(InterAdsWaiter, NoCountdownStartsWhileTheGameIsPaused) {
    PlayScreenWorld game;
    game.InstallAds(AdsAnswer::InterstitialReady);
    game.Load();
    game.world.SetPaused(engine::PauseReason::CoveredByAd, true);
    game.Seconds(160.0);
    EXPECT_FALSE(game.Find<InterAdsWaiter>(WAITER)->IsWaittingShow());
    EXPECT_EQ(game.client.ShowCount(AdFormat::Interstitial), 0);
}

}  // namespace
