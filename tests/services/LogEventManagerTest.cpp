/*
 * Checks what LogEventManager sends, and in which order, through recording analytics and
 * attribution clients. Analytics events wait in a queue until a RemoteConfigManager reports its
 * fetch complete and leave it in the next frame, while attribution events go out during the call
 * itself. A test therefore creates a manager and usually a remote configuration, logs something,
 * runs frames and reads the recorded lists. The debug switch, the log sink and the social client
 * are global, so the fixture resets them after each test.
 */
#include "services/LogEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ReflectedField.h"
#include "platform/appservices/NullSocialClient.h"
#include "platform/appservices/RecordingClients.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "services/RemoteConfigManager.h"

using engine::AnalyticsParameter;
using engine::AttributionEvent;

namespace {

// At 60 frames a second, the waits of 30 and 120 frames below stand for half a second and two
// seconds.
constexpr double FRAME = 1.0 / 60.0;

// A world with recording outside clients and a debug sink that keeps the informational lines.
// The debug switch is global, so every test leaves it on.
class LogEventManagerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SocialClient::Use(&social);
        previousSink =
            engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
                // Warnings and errors are dropped, so the tests that count debug lines are not
                // upset by them.
                if (level == engine::LogLevel::Info) {
                    infoLines.emplace_back(line);
                }
            });
    }
    void TearDown() override {
        engine::Debug::SetSink(previousSink);
        engine::Debug::SetEnabled(true);
        engine::SocialClient::Use(nullptr);
    }

    // Fields are set before the manager wakes, as the splash scene sets them.
    LogEventManager* MakeManager(bool isUseDebug, const std::string& name = "LogEventManager") {
        engine::GameObject* object = world.CreateGameObject(name);
        object->SetActive(false);
        auto* manager = object->AddComponent<LogEventManager>();
        // Has to be in place before the object is activated, because the manager applies it to the
        // global debug switch as it wakes.
        SetReflectedField(*manager, "IsUseDebug", isUseDebug);
        object->SetActive(true);
        return manager;
    }
    // Activated at once with its fetch still incomplete, so events stay queued until the test
    // calls SetIsFetchComplete.
    RemoteConfigManager* MakeRemoteConfig() {
        return world.CreateGameObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    int LinesStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : infoLines) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // The clients and the line buffer come before the world, so they are destroyed after the
    // objects that may still use them.
    RecordingAnalyticsClient analytics;
    RecordingAttributionClient attribution;
    engine::NullSocialClient social;
    std::vector<std::string> infoLines;
    engine::Debug::Sink previousSink;
    engine::World world;
};

TEST_F(LogEventManagerTest, AnEventLoggedBeforeTheFetchCompletesIsSentRightAfterIt) {
    LogEventManager* manager = MakeManager(true);
    RemoteConfigManager* remoteConfig = MakeRemoteConfig();
    manager->LogAnalyticEvent("buy_shelf");
    manager->LogAnalyticEvent("money_x2");
    // Half a second without a completed fetch must release nothing: the queue waits for the fetch
    // and not for a time limit.
    Frames(30);
    EXPECT_TRUE(analytics.sent.empty());
    EXPECT_EQ(LinesStartingWith("LogEvent "), 0) << "the debug line is written when it is sent";

    remoteConfig->SetIsFetchComplete(true);
    Frames(1);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"buy_shelf", "money_x2"}));
    EXPECT_TRUE(analytics.sent[0].parameters.empty());
    EXPECT_EQ(LinesStartingWith("LogEvent buy_shelf"), 1);
    EXPECT_EQ(LinesStartingWith("LogEvent money_x2"), 1);

    manager->LogAnalyticEvent("boost_player");
    Frames(1);
    EXPECT_EQ(analytics.sent.size(), 3u) << "once the fetch is done events go out within a frame";
}

TEST_F(LogEventManagerTest, EventsAndWaitingCallbacksLeaveOneQueueOldestFirstWithoutARoutineEach) {
    LogEventManager* manager = MakeManager(true);
    RemoteConfigManager* remoteConfig = MakeRemoteConfig();
    // Counted after both managers exist, so any routines of their own are part of the baseline.
    const std::size_t routinesBefore = world.Routines().Count();
    std::vector<std::string> expected;
    std::size_t sentBeforeCallback = 0;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "event_" + std::to_string(i);
        manager->LogAnalyticEvent(name);
        expected.push_back(name);
        // Queued right behind event_49, so the 50 events numbered 0 to 49 must be out when the
        // callback runs.
        if (i == 49) {
            // A callback's own event goes to the end of the queue.
            manager->WaitForAppServicesInit([&] {
                sentBeforeCallback = analytics.sent.size();
                // Logged while the queue is being emptied: it lands behind event_99 and still
                // leaves in the same frame, as the single frame below shows.
                manager->LogAnalyticEvent("from_callback");
            });
        }
    }
    expected.push_back("from_callback");
    EXPECT_EQ(world.Routines().Count(), routinesBefore) << "one queue, not a routine per event";
    Frames(10);
    EXPECT_TRUE(analytics.sent.empty());

    remoteConfig->SetIsFetchComplete(true);
    Frames(1);
    EXPECT_EQ(analytics.Names(), expected);
    EXPECT_EQ(sentBeforeCallback, 50u) << "the callback waits its turn in the queue";
}

TEST_F(LogEventManagerTest, WithoutARemoteConfigurationManagerEventsWaitForGood) {
    LogEventManager* manager = MakeManager(true);
    manager->LogAnalyticEvent("boost_client");
    bool ready = false;
    manager->WaitForAppServicesInit([&] { ready = true; });
    Frames(120);
    EXPECT_TRUE(analytics.sent.empty());
    EXPECT_FALSE(ready);

    // The configuration manager appears two seconds late and is still noticed, so the manager must
    // keep looking for it instead of checking once at start.
    MakeRemoteConfig()->SetIsFetchComplete(true);
    Frames(1);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"boost_client"});
    EXPECT_TRUE(ready);
}

TEST_F(LogEventManagerTest, ARevenueReportSendsItsAttributionAtOnceWhileTheImpressionWaits) {
    LogEventManager* manager = MakeManager(true);
    RemoteConfigManager* remoteConfig = MakeRemoteConfig();
    // The values are, in order, the ad source, unit, placement, format, revenue and country, as
    // the expected parameters below show.
    AdRevenueInfo ad{"AppLovinNetwork", "unit-42", "show_full", "INTER", 0.0125, "DE"};
    manager->OnMediationAdsRevenuePaid(ad, "tok_inter");

    // No frame has run yet, so the attribution event can only have been sent from within the call.
    ASSERT_EQ(attribution.tracked.size(), 1u);
    AttributionEvent expected("tok_inter");
    expected.AddCallbackParameter("ad_source", "AppLovinNetwork");
    expected.SetRevenue(0.0125, "USD");
    EXPECT_EQ(attribution.tracked[0], expected);
    EXPECT_TRUE(analytics.sent.empty());

    remoteConfig->SetIsFetchComplete(true);
    Frames(1);
    ASSERT_EQ(analytics.sent.size(), 1u);
    EXPECT_EQ(analytics.sent[0].name, "ad_impression");
    // Comparing the whole vector fixes the order and the kind of each parameter: the revenue must
    // be a double, not text. The platform and currency are constants, as the ad info above carries
    // neither.
    EXPECT_EQ(analytics.sent[0].parameters,
              (std::vector<AnalyticsParameter>{
                  AnalyticsParameter::Text("ad_platform", "Applovin"),
                  AnalyticsParameter::Text("ad_source", "AppLovinNetwork"),
                  AnalyticsParameter::Text("ad_unit_name", "unit-42"),
                  AnalyticsParameter::Text("currency", "USD"),
                  AnalyticsParameter::Double("value", 0.0125),
                  AnalyticsParameter::Text("placement", "show_full"),
                  AnalyticsParameter::Text("country_code", "DE"),
                  AnalyticsParameter::Text("ad_format", "INTER"),
              }));
}

TEST_F(LogEventManagerTest, AdRequestsAndMilestonesCarryTheirParametersInTheServicesKinds) {
    LogEventManager* manager = MakeManager(true);
    // The fetch is complete from the outset, yet the events still pass through the queue and need
    // the one frame below.
    MakeRemoteConfig()->SetIsFetchComplete(true);
    manager->OnCallShowInterstitialAds(true, "show_full");
    manager->OnCallShowRewardedVideoAds(false, "get_hat");
    manager->OnInterstitialNumReach("tok_imp_inter", 3);
    manager->OnRewardedVideoNumReach("tok_imp_reward", 3);
    Frames(1);

    struct Expected {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    // The has_ads flag travels as the text True or False with a capital letter, whereas the
    // milestone count is an integer.
    const std::vector<Expected> table = {
        {"show_interstitial_ads",
         {AnalyticsParameter::Text("has_ads", "True"),
          AnalyticsParameter::Text("placement", "show_full")}},
        {"show_rewarded_ads",
         {AnalyticsParameter::Text("has_ads", "False"),
          AnalyticsParameter::Text("placement", "get_hat")}},
        {"impdau_inter_passed", {AnalyticsParameter::Int("ImpdauPassed", 3)}},
        {"impdau_reward_passed", {AnalyticsParameter::Int("ImpdauPassed", 3)}},
    };
    // Stops on a mismatch, because the loop below indexes both lists by the table's size.
    ASSERT_EQ(analytics.sent.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(analytics.sent[i].name, table[i].name);
        EXPECT_EQ(analytics.sent[i].parameters, table[i].parameters);
    }

    // Four calls but two attribution events: the ad requests send analytics alone, and the
    // milestones use the token they are given.
    ASSERT_EQ(attribution.tracked.size(), 2u);
    EXPECT_EQ(attribution.tracked[0].eventToken, "tok_imp_inter");
    EXPECT_EQ(attribution.tracked[1].eventToken, "tok_imp_reward");
    for (const AttributionEvent& milestone : attribution.tracked) {
        // The same count of 3 is text here, since callback parameters are pairs of strings.
        EXPECT_EQ(milestone.callbackParameters,
                  (std::vector<std::pair<std::string, std::string>>{{"ImpdauPassed", "3"}}));
        EXPECT_FALSE(milestone.revenue);
    }
}

TEST_F(LogEventManagerTest, ComposedNamesOfTheLevelOperations) {
    LogEventManager* manager = MakeManager(true);
    MakeRemoteConfig()->SetIsFetchComplete(true);
    manager->OnLevelStartLogEvent("2");
    manager->OnLevelCompleteLogEvent("2");
    // The item comes first and the level second, which gives use_net_level_2.
    manager->OnUseItemLog("net", "2");
    Frames(1);
    EXPECT_EQ(analytics.Names(),
              (std::vector<std::string>{"level_2_start", "level_2_complete", "use_net_level_2"}));
}

TEST_F(LogEventManagerTest, IsUseDebugFalseSilencesEveryDebugLineButNotTheEvents) {
    LogEventManager* manager = MakeManager(false);
    MakeRemoteConfig()->SetIsFetchComplete(true);
    // Logged directly and not through the manager, to show that the setting silences the whole
    // program's debug lines.
    engine::Debug::Log("Check to unlock");
    manager->LogAnalyticEvent("sound_off_");
    Frames(1);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"sound_off_"});
    // Taking the front of an empty vector would be invalid, but the streamed message is evaluated
    // only when the check fails, and then there is a line.
    EXPECT_TRUE(infoLines.empty()) << infoLines.front();
}

TEST_F(LogEventManagerTest, ASecondManagerRemovesItselfAfterSwitchingTheLogByItsOwnSetting) {
    LogEventManager* first = MakeManager(true, "First");
    engine::GameObject* secondRoot = world.CreateGameObject("Second Root");
    // Placed under a parent so the test can tell removal of the whole hierarchy from removal of
    // the manager's own object.
    engine::GameObject* child = world.CreateGameObject("Second", &secondRoot->GetTransform());
    child->SetActive(false);
    SetReflectedField(*child->AddComponent<LogEventManager>(), "IsUseDebug", false);
    child->SetActive(true);
    // Checked before any frame runs: the second manager's setting takes effect on waking, although
    // that manager is about to go. TearDown turns the switch back on.
    EXPECT_FALSE(engine::Debug::Enabled());
    // Gives the removal a frame to take effect before the objects are looked up.
    Frames(1);

    EXPECT_EQ(LogEventManager::Ins(), first);
    EXPECT_EQ(world.FindByPath("Second Root"), nullptr) << "the whole hierarchy goes";
    EXPECT_NE(world.FindByPath("First"), nullptr);
    EXPECT_EQ(social.InitCount(), 1) << "the social client is started once";
}

}  // namespace
