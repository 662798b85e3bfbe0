#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdNetworkSettings.h"
#include "platform/appservices/FileRemoteConfigClient.h"
#include "platform/appservices/LocalAppServicesPlatform.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/AdManager.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "ui/InterAdsWaiter.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int QUEUED_EVENTS = 100;
// Past the ad service's release (1 s), the 6 s wait and the answers of the start-up, and past
// the first app-open ad (about 1.5 s in, 4 s long).
constexpr int FRAMES_PAST_THE_FETCH = 12 * 60;

// The ad settings the splash scene ships, in their stored form, so that an ad service made
// without the scene starts from them as it would from a save.
std::string ShippedAdsSetting() {
    std::ifstream scene(std::string(CORNERMART_SOURCE_DIR) + "/content/scenes/Splash.json");
    const nlohmann::ordered_json splash = nlohmann::ordered_json::parse(scene);
    for (const auto& object : splash["objects"]) {
        for (const auto& component : object["components"]) {
            if (component["type"] == "AdManager") {
                nlohmann::ordered_json setting = component["iosSetting"];
                setting["BannerColor"] = setting["BannerColor"] == "NoColor" ? 1 : 0;
                return setting.dump();
            }
        }
    }
    return "O";
}

template <class T>
void SetSceneSwitch(T& component, const char* name) {
    const engine::ComponentType& type = engine::ComponentType::Of<T>();
    *static_cast<bool*>(type.FindField(name)->address(type.Self(&component))) = true;
}

// The splash scene's services in a world of their own, as the app runs them: the ad service,
// remote configuration over a configuration file that is absent (so nothing is written), the
// local platform, and the analytics manager; the outside clients are answered once a frame
// by a world system. Analytics events go to the null client and the debug log is off, so what
// is timed is the services' own work.
//
// Without ads the ad service has no network and its default settings; with the shipped ads it
// runs on the test network with the shipped settings and ad lengths (its first app-open ad
// closes by itself, the banner goes up, an interstitial loads), and the play screen's
// countdown checks once a second.
class ServicesWorld {
public:
    enum class Ads { None, Shipped };

    explicit ServicesWorld(Ads ads = Ads::None) {
        engine::Debug::SetEnabled(false);
        engine::PlayerPrefs::Use(store.get());
        engine::RemoteConfigClient::Use(&client);
        engine::AppServicesPlatform::Use(&platform);
        world.AddSystem(engine::SystemPhase::EarlyUpdate, [this] {
            platform.Update();
            client.Update();
        });
        if (ads == Ads::Shipped) {
            store->SetString("AdsSetting", ShippedAdsSetting());
            network.emplace(world,
                            engine::TestAdNetworkSettings::Load(std::string(CORNERMART_SOURCE_DIR) +
                                                                "/content/ads/TestAdNetwork.json"),
                            1, true);
            engine::AdMediationClient::Use(&*network);
        }
        engine::GameObject* kit = world.CreateGameObject("Services");
        {
            // As the scene builds it: every field set before the manager wakes.
            engine::World::Construction build(world);
            AdManager* adManager = kit->AddComponent<AdManager>();
            if (network) {
                SetSceneSwitch(*adManager, "isAutoLoadFull");
            }
            remoteConfig = kit->AddComponent<RemoteConfigManager>();
            analytics = kit->AddComponent<LogEventManager>();
            world.Activate(*kit);
        }
        if (network) {
            world.CreateGameObject("PlayGUI")->AddComponent<InterAdsWaiter>();
        }
        engine::Debug::SetEnabled(false);
        world.Frame(FRAME);
    }
    ~ServicesWorld() {
        world.Quit();
        engine::AppServicesPlatform::Use(nullptr);
        engine::RemoteConfigClient::Use(nullptr);
        engine::AdMediationClient::Use(nullptr);
        engine::PlayerPrefs::Use(nullptr);
        engine::Debug::SetEnabled(true);
    }
    ServicesWorld(const ServicesWorld&) = delete;
    ServicesWorld& operator=(const ServicesWorld&) = delete;

    void Queue(int count) {
        for (int i = 0; i < count; ++i) {
            analytics->LogAnalyticEvent("buy_zone", engine::AnalyticsParameter::Int("index", i));
        }
    }
    // The scene's switch, set as content sets it, lets the defaults step pass; the fetch (which
    // fails: no file) completes within the frames given. With the shipped ads, also past the
    // first app-open ad, with an interstitial ready.
    bool RunPastTheFetch(benchmark::State& state) {
        SetSceneSwitch(*remoteConfig, "WaitSetDefaultData");
        for (int i = 0; i < FRAMES_PAST_THE_FETCH; ++i) {
            world.Frame(FRAME);
        }
        if (!remoteConfig->IsFetchComplete()) {
            state.SkipWithError("the fetch did not complete");
            return false;
        }
        if (network && (network->ShowingAd() || !AdManager::Ins()->HaveShowFull())) {
            state.SkipWithError(
                "the ads did not settle (the first ad closed, an interstitial ready)");
            return false;
        }
        return true;
    }

    engine::World world;

private:
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    std::optional<engine::TestAdNetwork> network;
    engine::FileRemoteConfigClient client{"/nonexistent/cornermart/remote-config.json",
                                          "/nonexistent/cornermart"};
    engine::LocalAppServicesPlatform platform;
    RemoteConfigManager* remoteConfig = nullptr;
    LogEventManager* analytics = nullptr;
};

// The baseline: a frame of a world with nothing in it.
void BM_FrameWithoutServices(benchmark::State& state) {
    engine::World world;
    world.Frame(FRAME);
    for (auto _ : state) {
        world.Frame(FRAME);
    }
}
BENCHMARK(BM_FrameWithoutServices)->Unit(benchmark::kMicrosecond);

// Before the fetch: 100 events wait and the start-up sequence waits; each frame checks once.
void BM_FrameWithServicesBeforeTheFetch(benchmark::State& state) {
    ServicesWorld services;
    services.Queue(QUEUED_EVENTS);
    for (auto _ : state) {
        services.world.Frame(FRAME);
    }
}
BENCHMARK(BM_FrameWithServicesBeforeTheFetch)->Unit(benchmark::kMicrosecond);

// After the fetch, with nothing waiting: the steady state of a run.
void BM_FrameWithServicesAfterTheFetch(benchmark::State& state) {
    ServicesWorld services;
    if (!services.RunPastTheFetch(state)) {
        return;
    }
    for (auto _ : state) {
        services.world.Frame(FRAME);
    }
}
BENCHMARK(BM_FrameWithServicesAfterTheFetch)->Unit(benchmark::kMicrosecond);

// The frame that sends 100 waiting events once the fetch is done (queued untimed).
void BM_FrameSendingQueuedEvents(benchmark::State& state) {
    ServicesWorld services;
    if (!services.RunPastTheFetch(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        services.Queue(QUEUED_EVENTS);
        state.ResumeTiming();
        services.world.Frame(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * QUEUED_EVENTS);
}
BENCHMARK(BM_FrameSendingQueuedEvents)->Unit(benchmark::kMicrosecond);

// The shipped services in their steady state, no ad showing: the added cost of a frame of the
// mart against BM_FrameWithoutServices. Target: at most 2 us more. Bounded so that the game
// clock stays short of the first interstitial (150 s) while it is timed.
void BM_FrameWithShippedServices(benchmark::State& state) {
    ServicesWorld services(ServicesWorld::Ads::Shipped);
    if (!services.RunPastTheFetch(state)) {
        return;
    }
    for (auto _ : state) {
        services.world.Frame(FRAME);
    }
}
BENCHMARK(BM_FrameWithShippedServices)
    ->Iterations(6000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
