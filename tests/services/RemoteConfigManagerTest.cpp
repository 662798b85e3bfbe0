/*
 * Drives the remote-configuration start-up through a simulated world, one frame at a time, and
 * checks when each step happens and which values end up in force. Each frame the world's early
 * update lets the scripted platform answer and then advances the file-based client, while the
 * manager moves on as those answers arrive. A manager starts only once an ad service exists, so a
 * test makes both and then runs past the fetch. The preference store, the temporary folder, the
 * platform and the log capture outlive a run; the world, the client and the call counter are
 * renewed by StartRun.
 */
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "data/PrefsKeys.h"
#include "data/StaticClass.h"
#include "foundation/ReflectedField.h"
#include "platform/appservices/AppServicesPlatform.h"
#include "platform/appservices/FileRemoteConfigClient.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "services/AdManager.h"
#include "support/LogCapture.h"

using engine::LogLevel;

namespace {

constexpr double FRAME = 1.0 / 60.0;
const std::string KEY = "test_android";
const std::string LINK_KEY = KEY + "_more_game_link";
// Ads start, release the app services 1 s later, and 6 s after that the platform is asked;
// its answer, the defaults, the fetch and the activation take a frame each.
constexpr double PAST_THE_FETCH = 7.5;

// A platform whose check answers, on the next frame, what the test set; it notes when it was
// asked.
class ScriptedPlatform final : public engine::AppServicesPlatform {
public:
    void CheckAndFixDependencies(std::function<void(bool)> done) override {
        // Unscaled time, the same clock Now() reads, so tests can subtract one from the other.
        askedAt = engine::World::Current().Clock().unscaledTime;
        // Kept rather than called here, so the asker gets its answer from a later Update and never
        // from inside its own call.
        pending = std::move(done);
    }
    void Update() {
        if (pending) {
            // The callback is taken out before it runs: it is answered once, and a new check made
            // from inside it is kept for the next Update.
            std::exchange(pending, nullptr)(available);
        }
    }

    bool available = true;
    // Empty until the first check. StartRun does not clear it, so it can still hold a time from
    // the previous run's clock.
    std::optional<double> askedAt;

private:
    std::function<void(bool)> pending;
};

// The splash scene's services in a world driven a frame at a time: a progress store in memory,
// the file-based remote configuration over a temporary folder and a scripted platform, both
// answered once a frame as the app does. StartRun is the game started again over the same
// save and configuration folder.
class RemoteConfigManagerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEnabled(true);
        // The store and the platform are installed before StartRun so that they are in place for
        // whatever the new world creates.
        engine::PlayerPrefs::Use(store.get());
        engine::AppServicesPlatform::Use(&platform);
        StartRun();
    }
    void TearDown() override {
        // The run ends first, while the platform and the store are still installed for objects
        // that use them as the world quits.
        EndRun();
        engine::AppServicesPlatform::Use(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }

    void StartRun() {
        // Ends the previous run, if there is one; on the call from SetUp there is no world yet and
        // EndRun skips the quit.
        EndRun();
        world.emplace();
        // A new client over the same file and folder, so values activated in an earlier run can be
        // found again.
        client = std::make_unique<engine::FileRemoteConfigClient>(RemoteFile(), folder.Path());
        engine::RemoteConfigClient::Use(client.get());
        world->AddSystem(engine::SystemPhase::EarlyUpdate, [this] {
            // Reads the members on each frame, so a changed `available` counts up to the moment
            // the answer is given.
            platform.Update();
            client->Update();
        });
        fetchCompleteCalls = 0;
    }
    void EndRun() {
        // The world goes before the client is withdrawn and destroyed, because its objects may
        // still reach the client while quitting.
        if (world) {
            world->Quit();
            world.reset();
        }
        engine::RemoteConfigClient::Use(nullptr);
        client.reset();
    }

    std::filesystem::path RemoteFile() const { return folder / "remote-config.json"; }
    void WriteRemote(const std::string& text) const { prefs_test::WriteBytes(RemoteFile(), text); }
    RemoteConfigManager* MakeManager(bool waitSetDefaultData = true,
                                     const std::string& name = "RemoteConfigManager") {
        engine::GameObject* object = world->CreateGameObject(name);
        // The object is inactive while the component is added, so WaitSetDefaultData is set before
        // the manager wakes.
        object->SetActive(false);
        auto* manager = object->AddComponent<RemoteConfigManager>();
        SetReflectedField(*manager, "WaitSetDefaultData", waitSetDefaultData);
        object->SetActive(true);
        // Added before any frame has run, so the counter cannot miss the completion.
        manager->OnFetchComplete.AddListener([this] { ++fetchCompleteCalls; });
        return manager;
    }
    void MakeAdManager() { world->CreateGameObject("AdManager")->AddComponent<AdManager>(); }
    void RunFor(double seconds) {
        // The end is fixed once and only whole frames are run, so the clock may stop slightly past
        // it.
        for (const double end = Now() + seconds; Now() < end;) {
            world->Frame(FRAME);
        }
    }
    double Now() const { return world->Clock().unscaledTime; }
    // A whole start-up of the services; true when the fetch completed.
    bool StartUpServices() {
        RemoteConfigManager* manager = MakeManager();
        MakeAdManager();
        // 1 s + 6 s + four frames of 1/60 s come to about 7.07 s, which leaves some 0.4 s to
        // spare.
        RunFor(PAST_THE_FETCH);
        return manager->IsFetchComplete();
    }

    prefs_test::TemporaryDirectory folder;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    ScriptedPlatform platform;
    std::unique_ptr<engine::FileRemoteConfigClient> client;
    test_support::LogCapture log;
    int fetchCompleteCalls = 0;
    std::optional<engine::World> world;
};

TEST_F(RemoteConfigManagerTest, WaitsForTheAdServiceThenSixSecondsBeforeAskingThePlatform) {
    WriteRemote(R"({"test_android_notification_setting": "remote"})");
    RemoteConfigManager* manager = MakeManager();
    RunFor(20);
    EXPECT_FALSE(platform.askedAt) << "no ad service, no start";

    const double adsStart = Now();
    MakeAdManager();
    // Stops about six frames short of the expected 7 s; the loop below then finds the exact frame,
    // giving up after 20.
    RunFor(6.9);
    EXPECT_FALSE(platform.askedAt);
    for (int frame = 0; frame < 20 && !platform.askedAt; ++frame) {
        world->Frame(FRAME);
    }
    ASSERT_TRUE(platform.askedAt);
    EXPECT_NEAR(*platform.askedAt - adsStart, 1.0 + 6.0, 2 * FRAME);
    // Asking is not enough: the platform's answer is due on the next frame at the earliest.
    EXPECT_FALSE(manager->IsFetchComplete());

    // The answer, defaults, fetch and activation need four frames, so five leave one spare.
    RunFor(5 * FRAME);
    EXPECT_TRUE(manager->IsFetchComplete());
    EXPECT_EQ(fetchCompleteCalls, 1);
    EXPECT_EQ(client->GetString(KEY + "_notification_setting"), "remote") << "activated";
    EXPECT_EQ(log.Count("RemoteConfig: app services started"), 1);
    EXPECT_EQ(log.Count("RemoteConfig: fetch complete"), 1);

    bool lateListenerCalled = false;
    manager->OnFetchComplete.AddListener([&] { lateListenerCalled = true; });
    RunFor(30);
    EXPECT_EQ(fetchCompleteCalls, 1) << "once a run";
    EXPECT_FALSE(lateListenerCalled) << "a listener added after the fetch is never called";
}

TEST_F(RemoteConfigManagerTest, AnUnavailablePlatformWritesAnErrorAndTheFetchNeverCompletes) {
    platform.available = false;
    RemoteConfigManager* manager = MakeManager();
    MakeAdManager();
    // Far beyond the 7 s at which the platform is asked, so a fetch that was merely late would
    // show up.
    RunFor(60);
    ASSERT_TRUE(platform.askedAt);
    EXPECT_FALSE(manager->IsFetchComplete());
    EXPECT_EQ(fetchCompleteCalls, 0);
    EXPECT_EQ(log.Count("RemoteConfig: the app-services platform did not start; no remote values "
                        "and no analytics events in this run",
                        LogLevel::Error),
              1);
    EXPECT_EQ(log.Count("RemoteConfig: app services started"), 0);
}

TEST_F(RemoteConfigManagerTest, TheDefaultsStepWaitsForTheScenesSwitch) {
    RemoteConfigManager* manager = MakeManager(false);
    MakeAdManager();
    // The platform is asked and answers after about 7 s; the rest of the time shows the start-up
    // held at the defaults step.
    RunFor(30);
    EXPECT_EQ(log.Count("RemoteConfig: app services started"), 1);
    EXPECT_FALSE(manager->IsFetchComplete());

    // Nothing is called on the manager here: it must notice the changed field by itself while
    // frames run.
    SetReflectedField(*manager, "WaitSetDefaultData", true);
    RunFor(5 * FRAME);
    EXPECT_TRUE(manager->IsFetchComplete());
}

TEST_F(RemoteConfigManagerTest, WithoutRemoteValuesTheStoredSettingsAndLinkStayInForce) {
    // One text is JSON and the other is not; both must come back unchanged, so the stored text is
    // passed on as it stands.
    const char* const storedSettings[] = {R"({"IsUseApplovin":false,"TimeBetweenShowFull":25})",
                                          "O"};
    // A valid file without keys: the fetch succeeds but brings nothing, so the client's answers
    // come from the defaults.
    WriteRemote("{}");
    for (const char* storedSetting : storedSettings) {
        SCOPED_TRACE(storedSetting);
        StartRun();
        StaticClass::SetMoreGameLink("https://example.org/old");
        RemoteConfigManager* manager = MakeManager();
        MakeAdManager();
        // Stored after the ad service woke, as the ad service stores the settings it takes.
        engine::PlayerPrefs::SetString(PrefsKeys::ADS_SETTING, storedSetting);
        RunFor(PAST_THE_FETCH);
        ASSERT_TRUE(manager->IsFetchComplete());

        EXPECT_EQ(client->GetString(KEY), storedSetting);
        EXPECT_EQ(client->GetString(KEY + "_notification_setting"), "O");
        EXPECT_EQ(client->GetString(LINK_KEY), "https://example.org/old");
        EXPECT_EQ(StaticClass::MoreGameLink(), "https://example.org/old");
    }
}

TEST_F(RemoteConfigManagerTest, TheRemoteMoreGamesLinkIsStoredWithoutCarriageReturns) {
    // Carriage returns go first and emptiness is judged afterwards: "\r\r" becomes "", which is
    // logged but leaves the old link stored.
    struct Case {
        const char* remoteLink;
        const char* logged;
        const char* stored;
    };
    const Case cases[] = {
        {"https://example.org/\rmarts\r", "https://example.org/marts", "https://example.org/marts"},
        {"", "", "https://example.org/old"},
        {"\r\r", "", "https://example.org/old"},
    };
    for (const Case& entry : cases) {
        // Dumped as JSON so that a carriage return shows up escaped in the trace.
        SCOPED_TRACE(nlohmann::json(entry.remoteLink).dump());
        StartRun();
        // The capture spans all runs, and the last two cases log the same line; without clearing,
        // the third would count two.
        log.lines.clear();
        // Reset for each case, since the first one replaces the link in a store that outlives the
        // run.
        StaticClass::SetMoreGameLink("https://example.org/old");
        WriteRemote(nlohmann::json{{LINK_KEY, entry.remoteLink}}.dump());
        ASSERT_TRUE(StartUpServices());
        EXPECT_EQ(StaticClass::MoreGameLink(), entry.stored);
        EXPECT_EQ(log.Count("Key " + LINK_KEY + ": " + entry.logged), 1);
    }
}

TEST_F(RemoteConfigManagerTest, AFailedFetchStillCompletesWithTheValuesOfAnEarlierRun) {
    // The value is itself JSON text inside a JSON string, hence the escaped quotes; the client
    // returns it unescaped.
    WriteRemote(R"({"test_android": "{\"TimeBetweenShowFull\":40}"})");
    ASSERT_TRUE(StartUpServices());

    // The empty entry means no file at all; the other is JSON cut off in the middle.
    const char* const failures[] = {"", R"({"test_android": )"};
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        std::filesystem::remove(RemoteFile());
        if (failure[0] != '\0') {
            WriteRemote(failure);
        }
        // The new client has only the folder to take the earlier value from, as the remote file is
        // now missing or unreadable.
        StartRun();
        ASSERT_TRUE(StartUpServices());
        EXPECT_EQ(fetchCompleteCalls, 1);
        EXPECT_EQ(client->GetString(KEY), R"({"TimeBetweenShowFull":40})");
    }
}

TEST_F(RemoteConfigManagerTest, ASecondManagerRemovesItsWholeHierarchy) {
    RemoteConfigManager* first = MakeManager();
    // The second manager sits on a child, so finding the root gone proves that the removal climbs
    // to the top of the hierarchy.
    engine::GameObject* secondRoot = world->CreateGameObject("Second Root");
    world->CreateGameObject("Second", &secondRoot->GetTransform())
        ->AddComponent<RemoteConfigManager>();
    RunFor(FRAME);
    EXPECT_EQ(RemoteConfigManager::Ins(), first);
    EXPECT_EQ(world->FindByPath("Second Root"), nullptr);

    MakeAdManager();
    RunFor(PAST_THE_FETCH);
    EXPECT_EQ(fetchCompleteCalls, 1) << "only the first one starts up";
}

}  // namespace
