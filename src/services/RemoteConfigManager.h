#pragma once

#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// The door to remote configuration: once a run it registers the defaults of the game's remote
// keys, fetches and activates the remote values and announces that the fetch is complete. The
// ad service refreshes its settings on that announcement and analytics events start to go out;
// the manager itself copies the more-games link into the preference store.
//
// A persistent object of the splash scene: the first one lives for the whole run and a later
// copy removes its whole hierarchy.
class RemoteConfigManager : public engine::Behaviour {
public:
    // Real seconds between the ad service releasing the app services and the platform check.
    static constexpr double PLATFORM_CHECK_DELAY_SECONDS = 6.0;

    // The one live manager, or null.
    static RemoteConfigManager* Ins() { return instance.Get(); }

    // Raised once, when the fetch step has finished; a listener added later is never called.
    engine::Event<> OnFetchComplete;

    bool IsFetchComplete() const { return isFetchComplete; }
    // Only for test fixtures that skip the start-up sequence; the game never calls it.
    void SetIsFetchComplete(bool value) { isFetchComplete = value; }
    // The remote value of `key` as text, carriage returns removed (text edited on another
    // system); the empty text for a key neither the fetch nor the defaults give.
    static std::string GetString(const std::string& key);
    bool IsUseRemoteConfig() const { return isUseRemoteConfig; }
    bool WaitSetDefaultData() const { return waitSetDefaultData; }

    void Awake() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("IsUseRemoteConfig", &RemoteConfigManager::isUseRemoteConfig);
        r.Field("WaitSetDefaultData", &RemoteConfigManager::waitSetDefaultData);
    }

private:
    engine::Routine StartUp();
    static std::map<std::string, std::string> Defaults(const std::string& key);
    void SetData(const std::string& key);

    static inline engine::Ref<RemoteConfigManager> instance;

    bool isFetchComplete = false;
    // Kept for the scene; nothing depends on it.
    bool isUseRemoteConfig = false;
    // Set by the scene; the defaults step waits for it.
    bool waitSetDefaultData = false;
};
