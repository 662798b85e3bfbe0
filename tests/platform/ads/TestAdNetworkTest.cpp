/*
 * Plays a simulated ad network through its life: initialise, load, show, close, and the banner
 * beside the full-screen ads. The tests move simulated time by hand and compare heard, the list of
 * callback lines, with the exact lines and order expected. Calls change state such as the pause
 * and the panel at once, but their callbacks come on a later frame, so several tests look at heard
 * right after a call and again after a frame. Clearing heard midway leaves just the last step to
 * compare.
 */
#include <gtest/gtest.h>

#include "platform/ads/TestAdNetworkFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

using engine::AdFormat;
using engine::PauseReason;

namespace {

using TestAdNetworkTest = TestAdNetworkFixture;

TEST_F(TestAdNetworkTest, InitialisesAfterItsSetTimeWithTheCountryCodeAndNeverWithoutAKey) {
    network->Initialize("sdk-key", [this](const engine::AdConfiguration& configuration) {
        heard.push_back("initialized " + configuration.countryCode);
    });
    EXPECT_EQ(heard, Lines{}) << "the callback came inside Initialize";
    Run(0.375);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_EQ(network->CountryCode(), "");
    // 0.375 + 0.125 = 0.5 s, the set time; the checks one step earlier show that it does not
    // answer early.
    Run(0.125);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(heard, Lines{"initialized US"});

    Make(QuickSettings(), false);
    test_support::LogCapture log;
    network->Initialize("", [this](const engine::AdConfiguration&) { heard.push_back("again"); });
    // Ten times the 0.5 s that was enough above, so a late initialisation would show. heard still
    // holds the line from the first network, since Make does not clear it.
    Run(5);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_EQ(heard, (Lines{"initialized US"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("no SDK key"), std::string::npos);
}

TEST_F(TestAdNetworkTest, ALoadAnswersAfterItsLoadTimeAsTheFillAndFailureChancesSay) {
    // Chances of 0 and 1 make each answer certain, whatever is drawn. The last case would both
    // fill and fail, and expects AdLoadFailed: the failure chance beats the fill.
    const struct {
        const char* what;
        double fillRate;
        double loadFailureChance;
        const char* answer;
    } cases[] = {
        {"always filled", 1, 0, "REWARDED loaded unit-1"},
        {"never filled", 0, 0, "REWARDED loadFailed unit-1 NoFill"},
        {"always failing", 1, 1, "REWARDED loadFailed unit-1 AdLoadFailed"},
    };
    for (const auto& load : cases) {
        SCOPED_TRACE(load.what);
        engine::TestAdNetworkSettings settings = QuickSettings();
        settings.rewarded.fillRate = load.fillRate;
        settings.rewarded.loadFailureChance = load.loadFailureChance;
        Make(settings, false);
        Initialize();
        network->Load(AdFormat::Rewarded, UNIT);
        // The answer is due at 1 s: nothing at 0.875 s, then exactly one line after the last 0.125
        // s.
        Run(0.875);
        EXPECT_EQ(heard, Lines{});
        Run(0.125);
        EXPECT_EQ(heard, Lines{load.answer});
        EXPECT_EQ(network->IsReady(AdFormat::Rewarded, UNIT),
                  load.fillRate == 1 && load.loadFailureChance == 0);
        EXPECT_FALSE(network->IsReady(AdFormat::Interstitial, UNIT)) << "formats are apart";
    }
}

// The answers of 40 loads that fill half the time and fail a fifth of the time.
std::vector<std::string> LoadAnswers(std::vector<std::string>& heard, engine::World& world,
                                     engine::TestAdNetwork& network) {
    heard.clear();
    for (int i = 0; i < 40; ++i) {
        network.Load(AdFormat::Interstitial, "unit-" + std::to_string(i));
    }
    // Ten frames of 0.125 s make 1.25 s, past the 1 s after which a load answers in these tests.
    for (int frame = 0; frame < 10; ++frame) {
        world.Frame(0.125);
    }
    // Returned as a copy, which the caller needs: heard is the fixture's own list, and the next
    // call clears it.
    return heard;
}

TEST_F(TestAdNetworkTest, TheSameSeedGivesTheSameAnswersAndTheGamesDrawsStayUntouched) {
    engine::TestAdNetworkSettings settings = QuickSettings();
    settings.interstitial.fillRate = 0.5;
    settings.interstitial.loadFailureChance = 0.2;
    Make(settings, false);
    Initialize();
    world.Random().Seed(77);
    const Lines first = LoadAnswers(heard, world, *network);
    // Drawn after the loads, so it equals the first number of a fresh generator seeded with 77
    // only if the ads took none from this one.
    const std::uint32_t gameDraw = world.Random().NextUInt();

    Make(settings, false);
    Initialize();
    const Lines second = LoadAnswers(heard, world, *network);
    EXPECT_EQ(first, second);
    EXPECT_EQ(gameDraw, engine::RandomGenerator(77).NextUInt())
        << "the ads drew from the game's generator";
    int loaded = 0;
    for (const std::string& line : first) {
        loaded += line.find(" loaded ") != std::string::npos ? 1 : 0;
    }
    // Failing 0.2 and filling 0.5 leave 0.8 x 0.5 = 0.4, so about 16 of 40 loads should succeed.
    // The wide bounds just rule out a run where nearly all answers are alike, in which two equal
    // lists would prove little.
    EXPECT_GT(loaded, 5);
    EXPECT_LT(loaded, 35);
}

// Window play: t = 0 shown; 5 s close button; 15 s the reward is earned; closed at 16 s.
TEST_F(TestAdNetworkTest, ARewardedAdWatchedToTheEndRewardsThenHides) {
    LoadOne(AdFormat::Rewarded);
    network->Show(AdFormat::Rewarded, UNIT, "active buff");
    EXPECT_EQ(heard, Lines{}) << "a callback came inside Show";
    EXPECT_FALSE(network->IsReady(AdFormat::Rewarded, UNIT)) << "the shown ad is used up";
    ASSERT_TRUE(network->PanelObject()->ActiveInHierarchy());
    world.Frame(FRAME);
    EXPECT_EQ(heard, (Lines{"REWARDED displayed unit-1", "REWARDED revenuePaid unit-1"}));
    heard.clear();

    ASSERT_TRUE(network->ShowingAd());
    EXPECT_EQ(network->ShowingAd()->placement, "active buff");
    EXPECT_EQ(network->ShowingAd()->length, 15);
    EXPECT_FALSE(network->CloseShowing()) << "closed before its close button shows";
    // Together with the frame above this reaches 5 s, when the close button appears.
    Run(4.875);
    EXPECT_TRUE(network->ShowingAd()->closeButtonShows);
    Run(11);
    ASSERT_TRUE(network->ShowingAd()) << "in the window the ad waits for its close button";
    EXPECT_TRUE(network->CloseShowing());
    EXPECT_FALSE(network->PanelObject()->ActiveInHierarchy());
    // The reward was earned at 15 s, yet nothing has been heard at 16 s: it is held until the ad
    // closes and then comes ahead of hidden, so a listener that waits for hidden already knows
    // whether to pay out.
    EXPECT_EQ(heard, Lines{});
    world.Frame(FRAME);
    EXPECT_EQ(heard, (Lines{"REWARDED rewardReceived unit-1", "REWARDED hidden unit-1"}));
}

TEST_F(TestAdNetworkTest, ARewardedAdClosedBeforeItsEndOnlyHides) {
    LoadOne(AdFormat::Rewarded);
    network->Show(AdFormat::Rewarded, UNIT, "get_hat");
    // 10 s lies between the close button at 5 s and the reward at 15 s, so the ad can be closed
    // but has earned nothing.
    Run(10);
    heard.clear();
    EXPECT_TRUE(network->CloseShowing());
    Run(1);
    EXPECT_EQ(heard, Lines{"REWARDED hidden unit-1"});
}

TEST_F(TestAdNetworkTest, TheCloseButtonIsAPlainButtonAtAStablePathThatClosesTheAd) {
    LoadOne(AdFormat::Interstitial);
    network->Show(AdFormat::Interstitial, UNIT, "show_full");
    // FindByPath has to find the object while it is inactive, since the button is hidden for the
    // first 3 s.
    engine::GameObject* close = world.FindByPath("TestAd/Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->ActiveInHierarchy()) << "the close button shows after 3 s only";
    Run(3);
    ASSERT_TRUE(close->ActiveInHierarchy());
    heard.clear();
    // Stands in for a press. CloseShowing is not called here, so the button itself must be wired
    // to close the ad.
    close->GetComponent<engine::Button>()->onClick.Invoke();
    Run(FRAME);
    EXPECT_EQ(heard, Lines{"INTER hidden unit-1"});
    EXPECT_FALSE(network->ShowingAd());
}

TEST_F(TestAdNetworkTest, ATapOnTheAdsPictureIsAClick) {
    LoadOne(AdFormat::Interstitial);
    network->Show(AdFormat::Interstitial, UNIT, "show_full");
    Run(FRAME);
    heard.clear();
    engine::GameObject* play = world.FindByPath("TestAd/Panel/Play");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->onClick.Invoke();
    Run(FRAME);
    EXPECT_EQ(heard, Lines{"INTER clicked unit-1"});
    EXPECT_TRUE(network->ShowingAd()) << "a click does not close the ad";
}

TEST_F(TestAdNetworkTest, AdsThatCompleteByThemselvesCloseAtTheirEndAsIfWatched) {
    Make(QuickSettings(), true);
    const struct {
        AdFormat format;
        double length;
        Lines closing;
    } cases[] = {
        {AdFormat::Rewarded, 15, {"REWARDED rewardReceived unit-1", "REWARDED hidden unit-1"}},
        {AdFormat::Interstitial, 5, {"INTER hidden unit-1"}},
    };
    for (const auto& ad : cases) {
        SCOPED_TRACE(engine::AdFormatName(ad.format));
        LoadOne(ad.format);
        network->Show(ad.format, UNIT, "placement");
        // Stops one frame short of the end, where the ad must still show; the next frame closes
        // it, and one more lets its callbacks through.
        Run(ad.length - FRAME);
        ASSERT_TRUE(network->ShowingAd());
        heard.clear();
        Run(FRAME);
        EXPECT_FALSE(network->ShowingAd());
        EXPECT_FALSE(world.IsPaused());
        Run(FRAME);
        EXPECT_EQ(heard, ad.closing);
    }
}

TEST_F(TestAdNetworkTest, AShowThatCannotDisplayFailsOnALaterFrameAndNothingCovers) {
    engine::TestAdNetworkSettings failing = QuickSettings();
    failing.interstitial.displayFailureChance = 1;
    const struct {
        const char* what;
        engine::TestAdNetworkSettings settings;
        bool loaded;
        const char* answer;
    } cases[] = {
        {"nothing loaded", QuickSettings(), false,
         "INTER displayFailed unit-1 FullscreenAdNotReady"},
        {"the display fails", failing, true, "INTER displayFailed unit-1 Unspecified"},
    };
    for (const auto& show : cases) {
        SCOPED_TRACE(show.what);
        Make(show.settings, false);
        Initialize();
        if (show.loaded) {
            LoadOne(AdFormat::Interstitial);
        }
        network->Show(AdFormat::Interstitial, UNIT, "show_full");
        EXPECT_EQ(heard, Lines{});
        Run(FRAME);
        EXPECT_EQ(heard, Lines{show.answer});
        EXPECT_FALSE(network->ShowingAd());
        EXPECT_FALSE(network->PanelObject()->ActiveInHierarchy());
        EXPECT_FALSE(world.IsPaused());
        // In the second case an ad was loaded and the failed display has used it up. A refusal
        // because another ad is showing keeps the ad instead, as the next test checks.
        EXPECT_FALSE(network->IsReady(AdFormat::Interstitial, UNIT));
    }
}

TEST_F(TestAdNetworkTest, ASecondFullScreenAdWhileOneShowsFailsAndTheFirstStays) {
    LoadOne(AdFormat::Interstitial);
    // Loaded as well, so that the refusal below comes from the ad already showing and not from an
    // empty slot.
    network->Load(AdFormat::AppOpen, UNIT);
    Run(1);
    network->Show(AdFormat::Interstitial, UNIT, "show_full");
    Run(FRAME);
    heard.clear();
    network->Show(AdFormat::AppOpen, UNIT, "");
    Run(FRAME);
    EXPECT_EQ(heard, Lines{"APPOPEN displayFailed unit-1 FullscreenAdAlreadyShowing"});
    EXPECT_EQ(network->ShowingAd()->format, AdFormat::Interstitial);
    EXPECT_TRUE(network->IsReady(AdFormat::AppOpen, UNIT)) << "the refused ad is kept";
}

// The game's ad service hears the application pause as the ad covers it and resume as it
// goes; a pause for another reason outlives the ad.
TEST_F(TestAdNetworkTest, TheWorldIsPausedExactlyWhileAFullScreenAdCoversIt) {
    LoadOne(AdFormat::Interstitial);
    EXPECT_FALSE(world.IsPaused());
    network->Show(AdFormat::Interstitial, UNIT, "show_full");
    // Checked before a frame runs: the pause takes hold inside Show, while the callbacks wait.
    EXPECT_TRUE(world.IsPaused());
    // The ad's own time runs on while the world is paused; otherwise the close button due at 3 s
    // would not come and CloseShowing below would refuse.
    Run(3);
    EXPECT_TRUE(world.IsPaused());
    world.SetPaused(PauseReason::FocusLost, true);
    // Gives back just the ad's own reason; the world stays paused as long as another reason is
    // set.
    network->CloseShowing();
    EXPECT_TRUE(world.IsPaused()) << "focus is still lost";
    world.SetPaused(PauseReason::FocusLost, false);
    EXPECT_FALSE(world.IsPaused());

    network->Load(AdFormat::Interstitial, UNIT);
    Run(1);
    network->Show(AdFormat::Interstitial, UNIT, "show_full");
    // Destroyed in mid-ad without CloseShowing, so the release has to come from the network's
    // destruction. The pointer is null afterwards.
    network.reset();
    EXPECT_FALSE(world.IsPaused()) << "a network that goes away releases its pause";
}

// Shown at t = 0 (one impression), refreshed at 10 s and 20 s, hidden at 25 s.
TEST_F(TestAdNetworkTest, ABannerShowsAtTheBottomAndReportsRevenueAtEachRefreshWhileShown) {
    Initialize();
    network->CreateBanner(UNIT, engine::BannerPosition::BottomCenter);
    network->SetBannerBackgroundColor(UNIT, engine::Color::Clear());
    // The request is remembered: loading takes 1 s, and the strip then appears without another
    // call.
    network->ShowBanner(UNIT);
    EXPECT_FALSE(network->BannerShows()) << "shown before it has loaded";
    Run(1);
    EXPECT_TRUE(network->BannerShows()) << "a banner asked for shows once it loads";
    EXPECT_EQ(heard, (Lines{"BANNER loaded unit-1", "BANNER revenuePaid unit-1"}));
    heard.clear();
    engine::GameObject* strip = world.FindByPath("TestAdBanner/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetComponent<engine::Image>()->GetColor().a, 0.0f);
    // 25 s contain the refreshes at 10 s and 20 s but not one at 30 s, hence two lines.
    Run(25);
    EXPECT_EQ(heard, (Lines{"BANNER revenuePaid unit-1", "BANNER revenuePaid unit-1"}));
    heard.clear();
    // Clicked and hidden before a frame runs: the queued click is still delivered although the
    // banner is gone. The 30 s that follow would hold several refreshes if hiding did not stop
    // them.
    strip->GetComponent<engine::Button>()->onClick.Invoke();
    network->HideBanner(UNIT);
    EXPECT_FALSE(network->BannerShows());
    Run(30);
    EXPECT_EQ(heard, Lines{"BANNER clicked unit-1"}) << "a hidden banner pays no more";
}

}  // namespace
