/*
 * Drives AdManager through a simulated world and checks what it does to the outside: ad loads and
 * shows, callbacks, analytics and attribution events, saved preferences and log lines. A test
 * usually prepares the settings, wakes a manager, lets the fake mediation client finish
 * initialising and loading, asks for an ad, ends it, and runs a frame so that the answer arrives.
 * Game time moves with frames, while the wall clock can also be skipped, which separates the
 * pacing of interstitials from the interval between ads on return. The last tests cover the
 * settings record: its JSON form, its stored copy, and the fetched remote value that replaces it
 * unless it is malformed.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/PrefsKeys.h"
#include "foundation/ReflectedField.h"
#include "platform/appservices/RecordingClients.h"
#include "platform/appservices/RemoteConfigClient.h"
#include "platform/core/GameObject.h"
#include "platform/core/VirtualWallClock.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/FakeAdMediationClient.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RoundTripDateTime.h"
#include "support/LogCapture.h"

using engine::AdFormat;
using engine::AnalyticsParameter;

namespace {

// The default step of Frames; Seconds takes coarser quarter-second steps so that long waits need
// fewer frames.
constexpr double FRAME = 1.0 / 60.0;
// Shared by NetworkSetting and the log test, which searches every captured line for this very
// text.
constexpr const char* SDK_KEY = "sdk-secret-42";

// Remote values the test sets; installs itself while it lives.
class FakeRemoteConfigClient final : public engine::RemoteConfigClient {
public:
    FakeRemoteConfigClient() { Use(this); }
    ~FakeRemoteConfigClient() override { Use(nullptr); }
    // The callbacks passed to SetDefaults, Fetch and Activate are dropped, so no fetch ever
    // completes through this client; tests announce completion through RemoteConfigManager
    // instead.
    void SetDefaults(std::map<std::string, std::string>, std::function<void()>) override {}
    void Fetch(double, std::function<void()>) override {}
    bool LastFetchSucceeded() const override { return true; }
    void Activate(std::function<void()>) override {}
    std::string GetString(const std::string& key) const override {
        const auto found = values.find(key);
        // A key the test has not set reads as an empty string. The lookup uses find because
        // operator[] would insert and cannot be called on a const map.
        return found == values.end() ? "" : found->second;
    }
    std::map<std::string, std::string> values;
};

// The settings the game ships with: the mediation client in use, every format on.
AdsSetting NetworkSetting() {
    // Members not assigned here keep their defaults, and tests lean on that: 20 s between
    // interstitials, 5 s between ads on return, and both app-open ads and the start banner off
    // until a test turns them on.
    AdsSetting setting;
    setting.IsUseApplovin = true;
    setting.SDK_KEY_APPLOVIN = SDK_KEY;
    setting.BANNER_ID_APPLOVIN = "banner-unit";
    setting.FULL_ID_APPLOVIN = "full-unit";
    setting.REWARD_ID_APPLOVIN = "reward-unit";
    setting.AOA_ID_APPLOVIN = "aoa-unit";
    setting.BannerEventToken = "tok-banner";
    setting.InterstitialEventToken = "tok-inter";
    setting.RewardedEventToken = "tok-reward";
    setting.AOAEventToken = "tok-aoa";
    // The two Imp tokens differ from the event tokens above, so a test can tell a milestone report
    // from a revenue report by its token alone.
    setting.InterstitialImpToken = "tok-inter-3";
    setting.RewardedVideoImpToken = "tok-reward-3";
    setting.IsShowBanner = true;
    // The second click on the banner is the one that hides it.
    setting.MaxClickBanner = 2;
    return setting;
}

// One splash scene's services over an in-memory save, a wall clock that only moves with the
// frames (or a skip) and recording outside clients. Analytics events go out at once.
class AdManagerTest : public testing::Test {
protected:
    AdManagerTest() {
        // The members are already constructed when this body runs, so the store and the fake
        // clients exist before the first service is added.
        engine::PlayerPrefs::Use(store.get());
        auto clock = std::make_unique<engine::VirtualWallClock>(
            engine::DateTime(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Local), world.Clock());
        // The raw pointer is taken before the move hands ownership to the world; tests need it to
        // call Skip.
        wallClock = clock.get();
        world.SetWallClock(std::move(clock));
        engine::GameObject* services = world.CreateGameObject("Services");
        services->AddComponent<LogEventManager>();
        engine::Debug::SetEnabled(true);
        remoteConfig = services->AddComponent<RemoteConfigManager>();
        // Set by hand, since the fake client's Fetch never calls back.
        remoteConfig->SetIsFetchComplete(true);
    }
    ~AdManagerTest() override {
        // The world quits while the store is still installed, so preferences touched on the way
        // out have somewhere to go. The store is then uninstalled before its member is destroyed,
        // which keeps PlayerPrefs from holding a dangling pointer.
        world.Quit();
        engine::PlayerPrefs::Use(nullptr);
    }

    // Fields are set before the manager wakes, as the splash scene sets them.
    AdManager* MakeManager(const AdsSetting& setting, bool autoLoadFull = true,
                           const std::string& name = "Ads") {
        engine::GameObject* object = world.CreateGameObject(name);
        // A component added to an inactive object does not wake yet; SetActive(true) below wakes
        // it with all three fields in place.
        object->SetActive(false);
        auto* manager = object->AddComponent<AdManager>();
        // Both platforms get the same record, so the outcome does not depend on which of the two
        // the manager picks.
        SetReflectedField(*manager, "androidSetting", setting);
        SetReflectedField(*manager, "iosSetting", setting);
        SetReflectedField(*manager, "isAutoLoadFull", autoLoadFull);
        object->SetActive(true);
        return manager;
    }
    // A manager whose client has initialised, its first loads asked for.
    AdManager* InitialisedManager(const AdsSetting& setting = NetworkSetting()) {
        // The setting must have IsUseApplovin on and a non-empty SDK key; otherwise the manager
        // never asks the client to initialise.
        AdManager* manager = MakeManager(setting);
        client.FinishInitialization();
        Frames(1);
        return manager;
    }
    void Frames(int count, double step = FRAME) {
        for (int i = 0; i < count; ++i) {
            world.Frame(step);
        }
    }
    void Seconds(double seconds) {
        // Rounds to the nearest whole number of quarter-second steps: 1.5 s gives 6 frames and 21
        // s gives 84. A step of 0.25 is exact in binary, so long waits add up without drift.
        const int frames = static_cast<int>(seconds / 0.25 + 0.5);
        Frames(frames, 0.25);
    }
    // The application leaves and comes back after `seconds` of wall clock.
    void LeaveAndReturn(double seconds) {
        // No frame runs in here, so the absence passes on the wall clock alone. The manager reacts
        // inside the second SetPaused call, and tests check the result straight after it.
        world.SetPaused(engine::PauseReason::FocusLost, true);
        wallClock->Skip(seconds);
        world.SetPaused(engine::PauseReason::FocusLost, false);
    }
    // An interstitial and a rewarded video, each loaded, shown and watched to the end.
    void WatchOneOfEach(AdManager& ads) {
        // The interstitial is shown only if the pacing time has passed since the last one, so
        // callers that repeat this wait in between. The closing frame lets the work put off at
        // each close run.
        client.FinishLoad(AdFormat::Interstitial);
        ads.ShowFull("show_full", nullptr);
        client.WatchToTheEnd(AdFormat::Interstitial);
        client.FinishLoad(AdFormat::Rewarded);
        ads.ShowRewardedVideo("upgrade", nullptr);
        client.WatchToTheEnd(AdFormat::Rewarded);
        Frames(1);
    }
    // Returns the last parameter of each matching event, in the order sent. That parameter must
    // exist and hold text, since std::get throws on another type; use Count for events of a
    // different shape.
    std::vector<std::string> EventsNamed(const std::string& name) const {
        std::vector<std::string> placements;
        for (const SentAnalyticsEvent& event : analytics.sent) {
            if (event.name == name) {
                placements.push_back(std::get<std::string>(event.parameters.back().value));
            }
        }
        return placements;
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (const SentAnalyticsEvent& event : analytics.sent) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the fakes below go before the world does. That is
    // why the world has to be quit in the destructor's body, while they all still exist.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::World world;
    engine::VirtualWallClock* wallClock = nullptr;
    FakeAdMediationClient client;
    FakeRemoteConfigClient remoteValues;
    RecordingAnalyticsClient analytics;
    RecordingAttributionClient attribution;
    test_support::LogCapture logs;
    RemoteConfigManager* remoteConfig = nullptr;
};

// A default AdsSetting has IsUseApplovin off. The manager then counts as initialised at once and
// grants rewards without an ad, and neither a key nor a load request reaches the client.
TEST_F(AdManagerTest, WithoutTheMediationClientRewardsComeAtOnceAndInterstitialsCompleteNextFrame) {
    AdsSetting setting;
    AdManager* ads = MakeManager(setting);
    EXPECT_TRUE(ads->IsAdsInited());
    EXPECT_TRUE(client.sdkKeys.empty());

    std::vector<bool> answers;
    ads->ShowRewardedVideo("get_hat", [&](bool rewarded) { answers.push_back(rewarded); });
    // The reward is answered inside the call, while the interstitial's callback below waits for
    // the next frame.
    EXPECT_EQ(answers, std::vector<bool>{true});
    int closed = 0;
    ads->ShowFull("show_full", [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    Frames(1);
    EXPECT_EQ(closed, 1);
    // Extra frames show that neither callback is repeated.
    Frames(2);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(EventsNamed("show_rewarded_ads"), std::vector<std::string>{"get_hat"});
    EXPECT_EQ(EventsNamed("show_interstitial_ads"), std::vector<std::string>{"show_full"});
    EXPECT_TRUE(client.loads.empty());

    // Only three frames of 1/60 s have run, about 0.05 s, so the one-second wait is not over; the
    // next line brings the total to about 1.05 s.
    EXPECT_FALSE(ads->CanInitAppServices());
    Seconds(1.0);
    EXPECT_TRUE(ads->CanInitAppServices()) << "one second of real time after initialisation";
}

TEST_F(AdManagerTest, InitialisationAsksForEveryFormatAndTheFirstAppOpenAdShowsOnce) {
    AdsSetting setting = NetworkSetting();
    setting.IsUseAppOpenAd = true;
    setting.IsBannerInStart = true;
    AdManager* ads = MakeManager(setting);
    // Waking passes the key to the client, but the manager counts as initialised only when the
    // client reports back.
    EXPECT_EQ(client.sdkKeys, std::vector<std::string>{SDK_KEY});
    EXPECT_FALSE(ads->IsAdsInited());
    client.FinishInitialization();
    EXPECT_TRUE(ads->IsAdsInited());
    EXPECT_EQ(client.LoadCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(client.LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(client.LoadCount(AdFormat::AppOpen), 1);
    EXPECT_EQ(client.bannersCreated, std::vector<std::string>{"banner-unit"});
    EXPECT_EQ(client.bannerShows, 1);
    EXPECT_EQ(logs.Count("IsBannerInStart"), 1);

    // The first app-open ad is shown as soon as it loads, without anyone asking for it.
    client.FinishLoad(AdFormat::AppOpen);
    EXPECT_EQ(client.ShowCount(AdFormat::AppOpen), 1);
    // No frame has run since the start, so it is the ad and not the one-second wait that releases
    // the services.
    EXPECT_TRUE(ads->CanInitAppServices()) << "the first app-open ad releases the app services";
    client.CloseEarly(AdFormat::AppOpen);
    client.FinishLoad(AdFormat::AppOpen);
    EXPECT_EQ(client.ShowCount(AdFormat::AppOpen), 1) << "later loads only keep one ready";
    EXPECT_TRUE(ads->IsAppOpenAvailable());
}

TEST_F(AdManagerTest, CreationLogsTheAdUnitsButNeverTheSdkKey) {
    MakeManager(NetworkSetting());
    EXPECT_EQ(logs.Count("Show full id: full-unit"), 1);
    EXPECT_EQ(logs.Count("RV id: reward-unit"), 1);
    EXPECT_EQ(logs.Count("RewardedVideoImpToken: tok-reward-3"), 1);
    // The counts above prove that lines were captured, so this search cannot pass merely because
    // the log is empty.
    for (const test_support::LogLine& line : logs.lines) {
        EXPECT_EQ(line.text.find(SDK_KEY), std::string::npos) << line.text;
    }
}

TEST_F(AdManagerTest, ASecondManagerRemovesItsWholeObjectTree) {
    AdManager* first = MakeManager(AdsSetting{});
    engine::GameObject* root = world.CreateGameObject("Splash Copy");
    root->SetActive(false);
    // The manager sits on a child here, to show that the whole tree from the root down is removed
    // and not just the object that carries the component.
    engine::GameObject* child = world.CreateGameObject("Ads", &root->GetTransform());
    child->AddComponent<AdManager>();
    // A Ref tests false once its object is destroyed, so it can still be asked after the frame,
    // when the raw pointer could not be used.
    const engine::Ref<engine::GameObject> copy(root);
    root->SetActive(true);
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdManager::Ins(), first);
}

TEST_F(AdManagerTest, AnEmptySdkKeyKeepsEveryAdOffForTheRun) {
    AdsSetting setting = NetworkSetting();
    setting.SDK_KEY_APPLOVIN.clear();
    AdManager* ads = MakeManager(setting);
    EXPECT_TRUE(client.sdkKeys.empty());
    // This line is logged even though IsAdsInited stays false, as checked below.
    EXPECT_EQ(logs.Count("AdsInited"), 1);

    std::vector<bool> answers;
    ads->ShowRewardedVideo("upgrade", [&](bool rewarded) { answers.push_back(rewarded); });
    int closed = 0;
    ads->ShowFull("show_full", [&] { ++closed; });
    Frames(1);
    // Twice the one-second wait that releases the app services in a normal run; here they are
    // never released.
    Seconds(2.0);
    // Callers are still answered, so no game flow hangs: the reward is refused, and the
    // interstitial completes as if it had been shown.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->IsAdsInited());
    EXPECT_FALSE(ads->CanInitAppServices());
    EXPECT_TRUE(client.loads.empty());
    EXPECT_EQ(Count("show_interstitial_ads"), 0) << "only requests after initialisation report";
}

TEST_F(AdManagerTest, AClosedInterstitialAnswersOnlyTheLatestCallerOnceAFrameLater) {
    AdManager* ads = InitialisedManager();
    client.FinishLoad(AdFormat::Interstitial);
    ASSERT_TRUE(ads->HaveShowFull());
    // The pacing does not hold back the first interstitial of a run.
    ASSERT_TRUE(ads->CanShowFull());

    int closed = 0;
    ads->ShowFull("show_full", [&] { ++closed; });
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 1);
    EXPECT_TRUE(ads->IsAdsLeaveApp());
    Frames(3);
    EXPECT_EQ(closed, 0) << "nothing before the ad closes";
    client.WatchToTheEnd(AdFormat::Interstitial);
    EXPECT_EQ(closed, 0);
    Frames(1);
    EXPECT_EQ(closed, 1);
    Frames(2);
    EXPECT_EQ(closed, 1);
    // One load comes from initialisation and the second from the close.
    EXPECT_EQ(client.LoadCount(AdFormat::Interstitial), 2) << "the next one loads on close";

    // A second request while an ad shows replaces the first caller's callback; it is not
    // shown (too soon), so it completes a frame later and the close answers no one.
    client.FinishLoad(AdFormat::Interstitial);
    // Just past the default 20 s between interstitials, so the first of the two requests below is
    // shown and the second comes too soon after it.
    Seconds(21.0);
    int first = 0;
    int second = 0;
    ads->ShowFull("show_full", [&] { ++first; });
    ads->ShowFull("show_full", [&] { ++second; });
    Frames(1);
    client.WatchToTheEnd(AdFormat::Interstitial);
    Frames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // All three requests are reported, including the one that was not shown.
    EXPECT_EQ(EventsNamed("show_interstitial_ads"), std::vector<std::string>(3, "show_full"));
}

TEST_F(AdManagerTest, InterstitialsKeepTheirPacingInGameTime) {
    AdManager* ads = InitialisedManager();
    client.FinishLoad(AdFormat::Interstitial);
    ads->ShowFull("show_full", nullptr);
    client.WatchToTheEnd(AdFormat::Interstitial);
    client.FinishLoad(AdFormat::Interstitial);

    // One second short of the default 20 s. No frame ran between showing and closing the ad, so
    // the wait is the same length counted from either.
    Seconds(19.0);
    EXPECT_FALSE(ads->CanShowFull());
    int closed = 0;
    ads->ShowFull("show_full", [&] { ++closed; });
    // A loaded ad is ready by now, so only the pacing can be what holds this request back.
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 1) << "held back by TimeBetweenShowFull";
    Frames(1);
    EXPECT_EQ(closed, 1);
    // Brings the total to about 20.5 s, past the limit.
    Seconds(1.5);
    EXPECT_TRUE(ads->CanShowFull());
    // Starts the wait afresh although no ad was shown.
    ads->ResetShowFullTime();
    EXPECT_FALSE(ads->CanShowFull());
}

// One way for a rewarded video to end: the fake client's method that plays it, and the answer the
// caller must get.
struct RewardedEnd {
    const char* name;
    void (FakeAdMediationClient::*end)(AdFormat);
    bool answer;
};

TEST_F(AdManagerTest, ARewardedVideoAnswersItsCallerOnceAFrameAfterItEnds) {
    const RewardedEnd ends[] = {
        {"watched to the end", &FakeAdMediationClient::WatchToTheEnd, true},
        {"closed before the reward", &FakeAdMediationClient::CloseEarly, false},
        {"failed to display", &FakeAdMediationClient::FailDisplay, false},
    };
    for (const RewardedEnd& end : ends) {
        SCOPED_TRACE(end.name);
        // Each ending starts from an empty save, as the count of rewards shown would otherwise
        // carry over. Assigning the new store destroys the old one, so PlayerPrefs must be pointed
        // at the new one before anything reads it.
        store = engine::PreferenceStore::InMemory();
        engine::PlayerPrefs::Use(store.get());
        AdManager* ads = InitialisedManager();
        client.FinishLoad(AdFormat::Rewarded);
        ASSERT_TRUE(ads->IsRewardVideoAvailable());
        std::vector<bool> answers;
        ads->ShowRewardedVideo("active buff", [&](bool rewarded) { answers.push_back(rewarded); });
        EXPECT_EQ(client.ShowCount(AdFormat::Rewarded), 1);
        // Taken after the show, so the comparison below sees only loads asked for once the video
        // ended.
        const int loads = client.LoadCount(AdFormat::Rewarded);

        (client.*end.end)(AdFormat::Rewarded);
        EXPECT_TRUE(answers.empty());
        Frames(1);
        EXPECT_EQ(answers, std::vector<bool>{end.answer});
        Frames(2);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_GT(client.LoadCount(AdFormat::Rewarded), loads) << "the next one loads";
        EXPECT_EQ(ads->NumRewardShowed(), end.answer ? 1 : 0);
        // The manager must be gone before the next turn, because a second living manager removes
        // its own object. The client is shared between turns, so its shows are cleared to let
        // ShowCount start from zero again.
        world.Destroy(&ads->GetGameObject());
        Frames(1);
        client.shows.clear();
    }
}

TEST_F(AdManagerTest, ARewardedVideoThatIsNotReadyAnswersFalseAtOnceAndLoadsOne) {
    AdManager* ads = InitialisedManager();
    const int loads = client.LoadCount(AdFormat::Rewarded);
    std::vector<bool> answers;
    ads->ShowRewardedVideo("get_money", [&](bool rewarded) { answers.push_back(rewarded); });
    // With no video ready there is no end to wait for, so the refusal arrives inside the call
    // rather than a frame later.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(client.LoadCount(AdFormat::Rewarded), loads + 1);
    Frames(2);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(EventsNamed("show_rewarded_ads"), std::vector<std::string>{"get_money"});
    // The first parameter of this event says whether a video was available, as text; the last one,
    // read by EventsNamed, is the placement.
    EXPECT_EQ(std::get<std::string>(analytics.sent.back().parameters[0].value), "False");
}

TEST_F(AdManagerTest, RewardedLoadFailuresRetryAtOnceThreeTimesInARow) {
    InitialisedManager();
    for (int failure = 0; failure < 5; ++failure) {
        client.FailLoad(AdFormat::Rewarded);
    }
    // One load from initialisation and one retry for each of the first three failures. Failures
    // four and five are logged but load nothing, and since no frame runs, the retries happen
    // inside the failure callback.
    EXPECT_EQ(client.LoadCount(AdFormat::Rewarded), 1 + 3);
    EXPECT_EQ(logs.Count("Rewarded ad failed to load with error code: NoFill"), 5);
}

TEST_F(AdManagerTest, InterstitialLoadFailuresWaitDoublingDelaysUntilALoadSucceeds) {
    InitialisedManager();
    // Fails the pending load and brackets the retry by half a second on each side. For 2 s, there
    // must be no new load after 1.5 s and exactly one after 2.5 s. That new load is then the one
    // the next call fails.
    const auto retryAfter = [&](double seconds) {
        const int loads = client.LoadCount(AdFormat::Interstitial);
        client.FailLoad(AdFormat::Interstitial);
        Seconds(seconds - 0.5);
        EXPECT_EQ(client.LoadCount(AdFormat::Interstitial), loads) << "not before " << seconds;
        Seconds(1.0);
        EXPECT_EQ(client.LoadCount(AdFormat::Interstitial), loads + 1) << "after " << seconds;
    };
    // The delay doubles up to 64 s and then stays there.
    for (double seconds : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0, 64.0}) {
        retryAfter(seconds);
    }
    // A successful load resets the delay, so the next failure waits 2 s again rather than 64.
    client.FinishLoad(AdFormat::Interstitial);
    retryAfter(2.0);
}

TEST_F(AdManagerTest, TheThirdClosedAdOfEachKindReportsItsMilestoneOnce) {
    AdManager* ads = InitialisedManager();
    for (int shown = 0; shown < 4; ++shown) {
        WatchOneOfEach(*ads);
        // Waits out the 20 s pacing; without it the next round's interstitial would not be shown.
        Seconds(21.0);
    }
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 4);
    EXPECT_EQ(Count("impdau_inter_passed"), 1);
    EXPECT_EQ(Count("impdau_reward_passed"), 1);
    // Four ads were shown but the counter stops at three, which is what keeps the milestone from
    // being reported again.
    EXPECT_EQ(ads->NumInterShowed(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::NUM_INTER_SHOWED), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::NUM_REWARD_SHOWED), 3);
    std::vector<std::string> milestones;
    for (const engine::AttributionEvent& event : attribution.tracked) {
        milestones.push_back(event.eventToken);
    }
    // The interstitial comes first because WatchOneOfEach ends it before the rewarded video.
    EXPECT_EQ(milestones, (std::vector<std::string>{"tok-inter-3", "tok-reward-3"}));
}

TEST_F(AdManagerTest, TheCountersCarryOverToTheNextRun) {
    // Saved before the manager is made, so it starts from these counts. One more interstitial goes
    // from 2 to 3 and reports; a stored 3 means that the milestone has already been reported.
    store->SetInt(PrefsKeys::NUM_INTER_SHOWED, 2);
    store->SetInt(PrefsKeys::NUM_REWARD_SHOWED, 3);
    AdManager* ads = InitialisedManager();
    EXPECT_EQ(ads->NumInterShowed(), 2);
    WatchOneOfEach(*ads);
    EXPECT_EQ(Count("impdau_inter_passed"), 1);
    EXPECT_EQ(Count("impdau_reward_passed"), 0) << "reported in an earlier run";
}

TEST_F(AdManagerTest, RevenueIsReportedWithTheTokenOfItsFormatAndTheClientsCountry) {
    InitialisedManager();
    // The banner has callbacks of its own in the fake, so the test raises its revenue event
    // directly.
    client.banner.revenuePaid("banner-unit", client.Info(AdFormat::Banner));
    client.PayRevenue(AdFormat::Interstitial);
    client.PayRevenue(AdFormat::Rewarded);
    Frames(1);
    std::vector<std::string> tokens;
    for (const engine::AttributionEvent& event : attribution.tracked) {
        tokens.push_back(event.eventToken);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-banner", "tok-inter", "tok-reward"}));
    // The last event read below is the rewarded video's, since it paid last. The indexes follow
    // the order in which the parameters are sent, so adding one in the middle shifts them.
    ASSERT_EQ(Count("ad_impression"), 3);
    const SentAnalyticsEvent& impression = analytics.sent.back();
    EXPECT_EQ(impression.parameters[1], AnalyticsParameter::Text("ad_source", "TestNetwork"));
    EXPECT_EQ(impression.parameters[6], AnalyticsParameter::Text("country_code", "VN"));
    EXPECT_EQ(impression.parameters[7], AnalyticsParameter::Text("ad_format", "REWARDED"));
}

TEST_F(AdManagerTest, TheBannerHidesOnceClickedItsLimitAndIsNotShownAgain) {
    AdManager* ads = InitialisedManager();
    client.banner.loaded("banner-unit", client.Info(AdFormat::Banner));
    EXPECT_TRUE(ads->IsBannerLoaded());
    ads->ShowBanner();
    EXPECT_EQ(client.bannerShows, 1);
    client.banner.clicked("banner-unit", client.Info(AdFormat::Banner));
    // One click of the two allowed leaves the banner up.
    EXPECT_EQ(client.bannerHides, 0);
    client.banner.clicked("banner-unit", client.Info(AdFormat::Banner));
    EXPECT_EQ(client.bannerHides, 1);
    // Once the limit is reached, a request is logged and never gets as far as the client.
    ads->ShowBanner();
    EXPECT_EQ(client.bannerShows, 1);
    EXPECT_EQ(logs.Count("Can't Request Banner"), 1);
}

TEST_F(AdManagerTest, AHideRequestBeforeInitialisationKeepsTheStartBannerHidden) {
    AdsSetting setting = NetworkSetting();
    setting.IsBannerInStart = true;
    AdManager* ads = MakeManager(setting);
    // The manager remembers the request although there is no banner yet; with the same
    // IsBannerInStart setting and no such call, the banner shows on initialisation.
    ads->HideBanner();
    client.FinishInitialization();
    EXPECT_EQ(client.bannerShows, 0);
    EXPECT_EQ(logs.Count("IsBannerInStart"), 0);
}

TEST_F(AdManagerTest, ReturningToTheGameShowsAnAdAtMostOnceInItsInterval) {
    AdsSetting setting = NetworkSetting();
    // With the pacing of interstitials off, only the 5 s interval between ads on return decides
    // what follows.
    setting.TimeBetweenShowFull = 0;
    AdManager* ads = InitialisedManager(setting);
    client.FinishLoad(AdFormat::Interstitial);
    LeaveAndReturn(30.0);
    ASSERT_EQ(client.ShowCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(client.shows.back().placement, "app_unpause");
    const std::string stored = engine::PlayerPrefs::GetString(PrefsKeys::LAST_TIME_REFOCUS_SHOW);
    // A round-trip timestamp: seven digits of fractional seconds and an explicit UTC offset.
    EXPECT_TRUE(std::regex_match(
        stored, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)")))
        << stored;
    client.WatchToTheEnd(AdFormat::Interstitial);
    client.FinishLoad(AdFormat::Interstitial);
    // Showing an ad marks the app as left for an ad, and the next return would be spent on
    // clearing that mark instead of showing one.
    ads->SetIsAdsLeaveApp(false);

    LeaveAndReturn(3.0);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 1) << "3 s after the last: nothing";
    // The same steps as LeaveAndReturn, written out to check the moment between pause and return.
    // The two absences add up to 6 s since the last ad, which is past the 5 s interval; a refused
    // return therefore does not restart the count.
    world.SetPaused(engine::PauseReason::FocusLost, true);
    wallClock->Skip(3.0);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 1) << "pausing never shows";
    world.SetPaused(engine::PauseReason::FocusLost, false);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 2);
}

TEST_F(AdManagerTest, AfterARewardedVideoTheFirstReturnOnlyClearsTheLeave) {
    AdManager* ads = InitialisedManager();
    client.FinishLoad(AdFormat::Interstitial);
    client.FinishLoad(AdFormat::Rewarded);
    ads->ShowRewardedVideo("active buff", nullptr);
    client.WatchToTheEnd(AdFormat::Rewarded);
    EXPECT_TRUE(ads->IsAdsLeaveApp());

    // Long past the 5 s interval with an interstitial loaded, so the mark left by the rewarded
    // video is the only thing that stops an ad here.
    LeaveAndReturn(30.0);
    EXPECT_FALSE(ads->IsAdsLeaveApp());
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 0);
    LeaveAndReturn(30.0);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 1);
}

TEST_F(AdManagerTest, ReturningToTheGameShowsAnAppOpenAdWhenTheSettingsUseThem) {
    AdsSetting setting = NetworkSetting();
    setting.IsUseAppOpenAd = true;
    AdManager* ads = InitialisedManager(setting);
    // The first app-open ad shows itself on loading, so it has to be shown and closed before
    // returns can be tested.
    client.FinishLoad(AdFormat::AppOpen);
    client.CloseEarly(AdFormat::AppOpen);
    // Spends the first return after that ad. No other ad has finished loading yet, so there is
    // nothing for it to show.
    LeaveAndReturn(1.0);
    client.FinishLoad(AdFormat::AppOpen);
    client.FinishLoad(AdFormat::Interstitial);

    LeaveAndReturn(30.0);
    // The one from the start and the one on return. The interstitial was ready as well, but the
    // app-open ad takes its place.
    EXPECT_EQ(client.ShowCount(AdFormat::AppOpen), 2);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 0);
    EXPECT_TRUE(ads->IsAdsLeaveApp());
}

TEST_F(AdManagerTest, AStoredReturnTimeHoldsBackTheNextRunsFirstReturnAd) {
    // The fixture's clock starts at 12:00:00. The first return falls about 3 s after this stored
    // time, inside the 5 s interval, and the second about 6 s after it, so that one shows an ad.
    const engine::DateTime twoSecondsAgo =
        engine::DateTime(2026, 12, 25, 11, 59, 58, engine::DateTimeKind::Local);
    store->SetString(PrefsKeys::LAST_TIME_REFOCUS_SHOW, RoundTripDateTime::Format(twoSecondsAgo));
    InitialisedManager();
    client.FinishLoad(AdFormat::Interstitial);
    LeaveAndReturn(1.0);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 0);
    LeaveAndReturn(3.0);
    EXPECT_EQ(client.ShowCount(AdFormat::Interstitial), 1);
}

// --- Settings ---------------------------------------------------------------------------------

TEST_F(AdManagerTest, TheStoredFormListsEveryMemberInDeclarationOrder) {
    // The exact text pins down the defaults as well as the order, including the 20 s and 5 s that
    // the pacing tests count on. A new member or a changed default must be added here too.
    EXPECT_EQ(AdsSetting{}.ToJson(),
              R"({"IsUseApplovin":false,"SDK_KEY_APPLOVIN":"","BANNER_ID_APPLOVIN":"",)"
              R"("FULL_REWARD_ID_APPLOVIN":"","FULL_ID_APPLOVIN":"","REWARD_ID_APPLOVIN":"",)"
              R"("AOA_ID_APPLOVIN":"","BannerEventToken":"","InterstitialEventToken":"",)"
              R"("RewardedEventToken":"","AOAEventToken":"","InterstitialImpToken":"",)"
              R"("RewardedVideoImpToken":"","IsUseAppOpenAd":false,"IsShowBanner":false,)"
              R"("IsBannerInStart":false,"BannerColor":0,"MaxClickBanner":0,)"
              R"("TimeBetweenRefocusShow":5,"TimeBetweenShowFull":20,"MaxClickFull":3,)"
              R"("MaxClickVideo":3,"IsRefocusShowAds":true})");
    AdsSetting setting = NetworkSetting();
    // A value other than the default, so the round trip would show a colour that is lost on
    // reading.
    setting.BannerColor = BannerColor::NoColor;
    const auto read = AdsSetting::Parse(setting.ToJson());
    // Parse returns a variant, so the kind of result is asserted before std::get takes the setting
    // out of it. Comparing the JSON then covers every member at once.
    ASSERT_TRUE(std::holds_alternative<AdsSetting>(read));
    EXPECT_EQ(std::get<AdsSetting>(read).ToJson(), setting.ToJson());
}

TEST_F(AdManagerTest, AStoredSettingMissingMembersKeepsTheDefaultsAndIgnoresUnknownOnes) {
    const auto read =
        AdsSetting::Parse(R"({"TimeBetweenShowFull":45,"IsShowBanner":true,"Unknown":[1,2]})");
    ASSERT_TRUE(std::holds_alternative<AdsSetting>(read));
    // Built from the defaults plus the two members present in the text; the unknown array must
    // leave no trace.
    AdsSetting expected;
    expected.TimeBetweenShowFull = 45;
    expected.IsShowBanner = true;
    EXPECT_EQ(std::get<AdsSetting>(read).ToJson(), expected.ToJson());
}

TEST_F(AdManagerTest, TheFirstRunStoresThePlatformSettingAndALaterRunReadsTheStoredOne) {
    AdManager* first = MakeManager(NetworkSetting());
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::ADS_SETTING), NetworkSetting().ToJson());
    // Ends the first run. Two managers cannot live side by side, since the second removes itself.
    world.Destroy(&first->GetGameObject());
    Frames(1);

    store->SetString(PrefsKeys::ADS_SETTING, R"({"TimeBetweenShowFull":60})");
    AdManager* next = MakeManager(NetworkSetting());
    EXPECT_EQ(next->CurSetting().TimeBetweenShowFull, 60);
    // The platform setting has this switch on, so a false here shows that the stored record is not
    // merged with the platform's.
    EXPECT_FALSE(next->CurSetting().IsUseApplovin) << "members it lacks keep a new record's";
}

// One fetch: what is stored and what the remote key holds beforehand, then the interval in force
// and the stored text afterwards.
struct RemoteCase {
    const char* name;
    std::optional<std::string> stored;  // nothing: "O"
    std::string remote;
    int timeBetweenShowFull;
    std::string storedAfter;  // empty: the platform setting's JSON
};

TEST_F(AdManagerTest, TheFetchedRemoteValueReplacesTheSettingsInForce) {
    // The line break inside the value is a carriage return and a line feed; the stored and logged
    // copies keep just the line feed.
    const std::string remote = R"({"IsUseApplovin":true,"SDK_KEY_APPLOVIN":"remote-secret",)"
                               "\r\n"
                               R"("TimeBetweenShowFull":33})";
    const std::string cleaned = R"({"IsUseApplovin":true,"SDK_KEY_APPLOVIN":"remote-secret",)"
                                "\n"
                                R"("TimeBetweenShowFull":33})";
    const RemoteCase cases[] = {
        {"nothing stored, nothing remote", std::nullopt, "O", 20, ""},
        {"stored, nothing remote", R"({"TimeBetweenShowFull":50})", "O", 50,
         R"({"TimeBetweenShowFull":50})"},
        {"a remote value", std::nullopt, remote, 33, cleaned},
    };
    for (const RemoteCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        store = engine::PreferenceStore::InMemory();
        engine::PlayerPrefs::Use(store.get());
        AdManager* ads = MakeManager(AdsSetting{});
        Frames(1);
        // The stored value is replaced after the manager has woken, because waking on an empty
        // save writes the platform setting there and the case with nothing stored could not arise.
        if (entry.stored) {
            store->SetString(PrefsKeys::ADS_SETTING, *entry.stored);
        } else {
            store->SetString(PrefsKeys::ADS_SETTING, AdManager::NOT_STORED);
        }
        remoteValues.values["test_android"] = entry.remote;

        // Stands in for a finished fetch. The manager handles it inside the call, so the results
        // are checked without running a frame.
        remoteConfig->OnFetchComplete.Invoke();
        EXPECT_EQ(ads->CurSetting().TimeBetweenShowFull, entry.timeBetweenShowFull);
        // The platform setting of this test is a default AdsSetting, which is also where the 20 s
        // of the first case comes from.
        EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::ADS_SETTING),
                  entry.storedAfter.empty() ? AdsSetting{}.ToJson() : entry.storedAfter);
        world.Destroy(&ads->GetGameObject());
        Frames(1);
    }
    // The remote value is logged with its SDK key masked, and only by the one case of the three
    // that has a value.
    EXPECT_EQ(logs.Count(R"(Key test_android: {"IsUseApplovin":true,"SDK_KEY_APPLOVIN":"***",)"
                         "\n"
                         R"("TimeBetweenShowFull":33})"),
              1);
    for (const test_support::LogLine& line : logs.lines) {
        EXPECT_EQ(line.text.find("remote-secret"), std::string::npos) << line.text;
    }
}

// A malformed setting and a fragment that the warning about it must contain. Where the fragment is
// just a member's name, the rest of the message is left open.
struct BadSettingCase {
    const char* text;
    const char* fault;
};

// Covers broken syntax, a wrong outer type, wrong member types, numbers out of range and too much
// nesting. The last row is refused for its depth even though its member is unknown, whereas a flat
// unknown array is ignored.
const BadSettingCase BAD_SETTINGS[] = {
    {"{\"TimeBetweenShowFull\": 30", "not valid JSON"},
    {"[30]", "not a JSON object"},
    {R"({"TimeBetweenShowFull":"30"})", "TimeBetweenShowFull: expected an integer"},
    {R"({"IsUseApplovin":1})", "IsUseApplovin: "},
    {R"({"BannerColor":4})", "BannerColor: expected 0 (Black) or 1 (NoColor)"},
    {R"({"TimeBetweenShowFull":-20})", "TimeBetweenShowFull: -20 is outside 0..86400"},
    {R"({"MaxClickVideo":-1})", "MaxClickVideo: -1 is outside 0..1000000"},
    {R"({"TimeBetweenRefocusShow":2000000000})", "TimeBetweenRefocusShow: 2000000000 is outside"},
    {R"({"MaxClickFull":1e12})", "MaxClickFull: "},
    {R"({"a":{"b":{}}})", "nested deeper than a setting is"},
};

TEST_F(AdManagerTest, ABadStoredSettingIsReportedOnceAndThePlatformSettingStays) {
    for (const BadSettingCase& bad : BAD_SETTINGS) {
        SCOPED_TRACE(bad.text);
        store->SetString(PrefsKeys::ADS_SETTING, bad.text);
        // Cleared before the manager wakes, so the single warning expected below belongs to this
        // row.
        logs.lines.clear();
        AdManager* ads = MakeManager(NetworkSetting());
        EXPECT_EQ(ads->CurSetting().ToJson(), NetworkSetting().ToJson());
        // The bad text is not overwritten by the platform setting that is used in its place.
        EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::ADS_SETTING), bad.text)
            << "the stored text is kept for a person to see";
        const std::vector<std::string> warnings = logs.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'AdsSetting'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(bad.fault), std::string::npos) << warnings[0];
        world.Destroy(&ads->GetGameObject());
        Frames(1);
    }
}

TEST_F(AdManagerTest, ABadRemoteSettingIsReportedOnceAndTheSettingsInForceStay) {
    // 45 differs from both the default and the platform setting's 20, so falling back to either of
    // them would be noticed.
    store->SetString(PrefsKeys::ADS_SETTING, R"({"TimeBetweenShowFull":45})");
    AdManager* ads = MakeManager(NetworkSetting());
    Frames(1);
    // One manager goes through all the rows, so a rejected value must also leave it able to judge
    // the next one.
    for (const BadSettingCase& bad : BAD_SETTINGS) {
        SCOPED_TRACE(bad.text);
        remoteValues.values["test_android"] = bad.text;
        logs.lines.clear();
        remoteConfig->OnFetchComplete.Invoke();
        EXPECT_EQ(ads->CurSetting().TimeBetweenShowFull, 45);
        EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::ADS_SETTING),
                  R"({"TimeBetweenShowFull":45})");
        const std::vector<std::string> warnings = logs.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        // The warning names the remote key here, where a bad stored text is reported under the
        // name of its preference.
        EXPECT_NE(warnings[0].find("'test_android'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(bad.fault), std::string::npos) << warnings[0];
    }
}

}  // namespace
