#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Routine.h"

// The application-wide door to rewarded advertisements. The mediation backend derives from it;
// until a scene places one, Ins() is null and callers grant nothing through it.
class AdManager : public NimloExtension::Common::Singleton<AdManager> {
public:
    // Shows a rewarded video; `callback` runs once, true when the reward was earned. `location`
    // is the placement reported to analytics. This base has no backend, so it answers false.
    virtual void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);

    // Without a mediation client there is nothing to start, so the app services are released
    // one second of real time after the manager wakes, as they are when ads run without one.
    void SetUp() override { StartCoroutine(ReleaseAppServices()); }

    // Remote configuration starts once this is true.
    bool CanInitAppServices() const { return canInitAppServices; }
    // The remote-configuration key of the ad settings.
    const std::string& GetKey() const { return androidConfigKey; }
    // Remote values are ready; the settings are refreshed from them.
    void OnAppServicesInitComplete() {}

private:
    engine::Routine ReleaseAppServices() {
        co_await engine::WaitForSecondsRealtime(1.0);
        canInitAppServices = true;
    }

    bool canInitAppServices = false;
    std::string androidConfigKey = "test_android";
};
