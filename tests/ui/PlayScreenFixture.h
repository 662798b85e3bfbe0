#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/PoolObjects.h"
#include "foundation/ReflectedField.h"
#include "platform/appservices/RecordingClients.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "services/AdManager.h"
#include "services/FakeAdMediationClient.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "ui/GUIController.h"
#include "ui/GuiFixture.h"
#include "ui/PlayGUI.h"

namespace play_test {

constexpr double FRAME = 1.0 / 60.0;
// Long frames for the minutes a boost lasts; still under the longest frame the clock takes.
constexpr double LONG_FRAME = 0.25;

// How the ad service of a test answers.
enum class AdsAnswer {
    // No mediation client: every rewarded video is granted at once.
    Granted,
    // A client with nothing ready: every rewarded video answers false at once.
    NothingReady,
    // A client with an interstitial ready and loading the next one on close.
    InterstitialReady,
};

// The shipped play screen in the "Fixture Play Screen" scene, with the splash scene's kit
// around it (pool, progress store, game manager, screens, analytics with a finished fetch).
// The save is made before the world and can be handed to a second world: the game started
// again.
class PlayScreenWorld {
public:
    explicit PlayScreenWorld(std::shared_ptr<engine::PreferenceStore> save = nullptr)
        : store(save ? std::move(save) : std::shared_ptr(engine::PreferenceStore::InMemory())) {
        engine::PlayerPrefs::Use(store.get());
        engine::Resources::SetSource(&library);
        world.Scenes().SetSource(&library);
    }
    ~PlayScreenWorld() {
        world.Quit();
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetSource(nullptr);
    }
    PlayScreenWorld(const PlayScreenWorld&) = delete;
    PlayScreenWorld& operator=(const PlayScreenWorld&) = delete;

    // Builds the kit and loads the scene; the screen's first frame has run when it returns.
    void Load() {
        engine::GameObject* kit = world.CreateGameObject("Kit");
        world.DontDestroyOnLoad(*kit);
        kit->AddComponent<NimloExtension::Common::PoolObjects>();
        data = kit->AddComponent<DataManager>();
        kit->AddComponent<GameManager>();
        kit->AddComponent<NimloExtension::GUI::GUIController>();
        kit->AddComponent<engine::EventSystem>();
        kit->AddComponent<LogEventManager>();
        // The analytics manager switches the debug log by its own setting; the tests read it.
        engine::Debug::SetEnabled(true);
        kit->AddComponent<RemoteConfigManager>()->SetIsFetchComplete(true);
        auto operation = world.Scenes().LoadSceneAsync("Fixture Play Screen");
        ASSERT_TRUE(operation);
        for (int frame = 0; frame < 30 && !operation->IsDone(); ++frame) {
            world.Frame(FRAME);
        }
        ASSERT_TRUE(operation->IsDone());
        world.Frame(FRAME);
        screen = Find<PlayGUI>("PlayGUI");
        ASSERT_NE(screen, nullptr);
    }

    // A real ad service over the fake client. Installed before Load, the play screen's
    // interstitial waiter sees it from its first frame.
    AdManager& InstallAds(AdsAnswer answer) {
        AdsSetting setting;
        setting.IsUseApplovin = answer != AdsAnswer::Granted;
        setting.SDK_KEY_APPLOVIN = "test-key";
        setting.FULL_ID_APPLOVIN = "full-unit";
        setting.REWARD_ID_APPLOVIN = "reward-unit";
        engine::GameObject* object = world.CreateGameObject("Ads");
        object->SetActive(false);
        ads = object->AddComponent<AdManager>();
        SetReflectedField(*ads, "iosSetting", setting);
        SetReflectedField(*ads, "isAutoLoadFull", true);
        object->SetActive(true);
        client.FinishInitialization();
        if (answer == AdsAnswer::InterstitialReady) {
            client.FinishLoad(engine::AdFormat::Interstitial);
        }
        return *ads;
    }
    // The placements of the rewarded videos asked for, in order.
    std::vector<std::string> RewardedPlacements() const {
        std::vector<std::string> placements;
        for (const SentAnalyticsEvent& event : analytics.sent) {
            if (event.name == "show_rewarded_ads") {
                placements.push_back(std::get<std::string>(event.parameters.back().value));
            }
        }
        return placements;
    }
    // The analytics events other than the ad service's own request reports.
    std::vector<std::string> GameEvents() const {
        std::vector<std::string> names;
        for (const std::string& name : analytics.Names()) {
            if (name != "show_rewarded_ads" && name != "show_interstitial_ads") {
                names.push_back(name);
            }
        }
        return names;
    }

    template <class T>
    T* Find(const std::string& path) const {
        engine::GameObject* object = world.FindByPath(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    engine::Button& ButtonAt(const std::string& name) const {
        auto* button = Find<engine::Button>("PlayGUI/" + name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    void Click(const std::string& name) { ButtonAt(name).onClick.Invoke(); }

    void Frames(int count, double step = FRAME) {
        for (int i = 0; i < count; ++i) {
            world.Frame(step);
        }
    }
    // Game seconds in long frames.
    void Seconds(double seconds) {
        Frames(static_cast<int>(seconds / LONG_FRAME + 0.5), LONG_FRAME);
    }

    std::shared_ptr<engine::PreferenceStore> store;
    engine::World world{engine::WorldSettings{.sceneLoadFrames = 1}};
    engine::ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world};
    FakeAdMediationClient client;
    RecordingAnalyticsClient analytics;
    gui_test::LogCapture logs;
    DataManager* data = nullptr;
    PlayGUI* screen = nullptr;
    AdManager* ads = nullptr;
};

}  // namespace play_test
