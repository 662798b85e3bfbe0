#include "services/RemoteConfigManager.h"

#include <functional>
#include <memory>
#include <utility>

#include "data/PrefsKeys.h"
#include "data/StaticClass.h"
#include "foundation/MyAPIExtention.h"
#include "platform/appservices/AppServicesPlatform.h"
#include "platform/appservices/RemoteConfigClient.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AdManager.h"

using NimloExtension::Common::MyAPIExtention;

namespace {

constexpr const char* MORE_GAME_LINK_SUFFIX = "_more_game_link";
constexpr const char* NOTIFICATION_SETTING_SUFFIX = "_notification_setting";
// What a remote text holds when it gives nothing.
constexpr const char* NONE = "O";

bool AdServiceExists() {
    return AdManager::Ins() != nullptr;
}

bool AppServicesReleased() {
    const AdManager* ads = AdManager::Ins();
    return ads && ads->CanInitAppServices();
}

}  // namespace

void RemoteConfigManager::Awake() {
    engine::GameObject& root = GetTransform().Root().GetGameObject();
    if (!instance) {
        instance = this;
        GetWorld().DontDestroyOnLoad(root);
        StartCoroutine(StartUp());
    } else if (instance.Get() != this) {
        GetWorld().Destroy(&root);
    }
}

void RemoteConfigManager::OnDestroy() {
    if (instance.Get() == this) {
        instance.Reset();
    }
}

// Real time, from the moment the ad service releases the app services (t = 0):
//   t = 0      wait 6 s
//   t = 6 s    platform check; from its answer on, each step waits for the one before it:
//              defaults (once the scene allows it), fetch, activation when the fetch succeeded
//   then       set data: complete, announced, the more-games link copied
// A platform that is not available ends the sequence for the run.
engine::Routine RemoteConfigManager::StartUp() {
    const engine::WaitUntil released(&AppServicesReleased);
    co_await released;
    co_await engine::WaitForSecondsRealtime(PLATFORM_CHECK_DELAY_SECONDS);

    // Each operation answers on some later frame, or after the manager is gone: the answer
    // only marks what the routine and the callback share.
    const auto answered = std::make_shared<bool>(false);
    const auto available = std::make_shared<bool>(false);
    const std::function<void()> markAnswered = [answered] { *answered = true; };
    const engine::WaitUntil answer([answered] { return *answered; });

    engine::AppServicesPlatform::Current().CheckAndFixDependencies(
        [answered, available](bool isAvailable) {
            *available = isAvailable;
            *answered = true;
        });
    co_await answer;
    if (!*available) {
        engine::Debug::LogError(
            "RemoteConfig: the app-services platform did not start; no remote values and no "
            "analytics events in this run");
        co_return;
    }
    engine::Debug::Log("RemoteConfig: app services started");

    const engine::WaitUntil defaultsAllowed([this] { return waitSetDefaultData; });
    co_await defaultsAllowed;
    const engine::WaitUntil adService(&AdServiceExists);
    co_await adService;
    const std::string key = AdManager::Ins()->GetKey();

    engine::RemoteConfigClient& client = engine::RemoteConfigClient::Current();
    *answered = false;
    client.SetDefaults(Defaults(key), markAnswered);
    co_await answer;
    *answered = false;
    // Zero seconds of cache expiry: always ask the source.
    client.Fetch(0, markAnswered);
    co_await answer;
    engine::Debug::Log("RemoteConfig: fetch complete");
    // A failed fetch still completes, with what the client already has: the defaults or the
    // values activated in an earlier run.
    if (client.LastFetchSucceeded()) {
        *answered = false;
        client.Activate(markAnswered);
        co_await answer;
    }
    SetData(key);
}

std::map<std::string, std::string> RemoteConfigManager::Defaults(const std::string& key) {
    return {
        {key, engine::PlayerPrefs::GetString(PrefsKeys::ADS_SETTING, NONE)},
        {key + MORE_GAME_LINK_SUFFIX, StaticClass::MoreGameLink()},
        {key + NOTIFICATION_SETTING_SUFFIX, NONE},
    };
}

void RemoteConfigManager::SetData(const std::string& key) {
    isFetchComplete = true;
    OnFetchComplete.Invoke();
    const std::string linkKey = key + MORE_GAME_LINK_SUFFIX;
    const std::string link = GetString(linkKey);
    engine::Debug::Log("Key " + linkKey + ": " + link);
    if (!link.empty()) {
        StaticClass::SetMoreGameLink(link);
    }
}

std::string RemoteConfigManager::GetString(const std::string& key) {
    return MyAPIExtention::CheckCorrect(engine::RemoteConfigClient::Current().GetString(key));
}
