#pragma once

#include "foundation/ReflectedField.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/AdManager.h"
#include "services/FakeAdMediationClient.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"

// The ad service with its analytics and remote configuration, started on the fake client with
// a rewarded ad loaded, so a screen's ad button shows an ad at once and the test decides how
// it ends. The game's log stays switched as `logOn` says.
inline void StartRewardedAdService(engine::World& world, FakeAdMediationClient& client,
                                   bool logOn) {
    engine::GameObject* services = world.CreateGameObject("Services");
    // The analytics wrapper switches the game's log by its own setting.
    services->AddComponent<LogEventManager>();
    engine::Debug::SetEnabled(logOn);
    services->AddComponent<RemoteConfigManager>()->SetIsFetchComplete(true);
    engine::GameObject* object = world.CreateGameObject("Ads");
    object->SetActive(false);
    auto* ads = object->AddComponent<AdManager>();
    AdsSetting setting;
    setting.IsUseApplovin = true;
    setting.SDK_KEY_APPLOVIN = "sdk-key";
    setting.REWARD_ID_APPLOVIN = "reward-unit";
    SetReflectedField(*ads, "iosSetting", setting);
    SetReflectedField(*ads, "androidSetting", setting);
    object->SetActive(true);
    client.FinishInitialization();
    world.Frame(1.0 / 60.0);
    client.FinishLoad(engine::AdFormat::Rewarded);
}
