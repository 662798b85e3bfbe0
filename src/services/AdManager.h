#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdMediationClient.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/AdsSetting.h"

// The game's one door to the ad-mediation client: interstitials (named "full" below), rewarded
// videos, app-open ads and the bottom banner. It paces interstitials, shows an ad when the
// player comes back to the game, gives every caller of a rewarded video exactly one yes/no
// answer, retries failed loads and reports requests and revenue to the analytics wrapper. The
// settings in force come from the scene, the preference store or remote configuration.
//
// A persistent object of the splash scene: the first one lives for the whole run and a later
// copy removes its whole object tree.
class AdManager : public engine::Behaviour {
public:
    static constexpr const char* NOT_STORED = "O";
    static constexpr int MAX_RETRY_COUNT = 3;
    static constexpr int MILESTONE = 3;
    // Interstitial load retries wait 2^n seconds, n growing with each failure up to this.
    static constexpr int MAX_FULL_RETRY_EXPONENT = 6;
    static constexpr double APP_SERVICES_RELEASE_SECONDS = 1.0;

    // The one live manager, or null.
    static AdManager* Ins() { return instance.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // `callback` runs exactly once: true when the reward was earned. `location` is the
    // placement reported to analytics.
    void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);
    // Shows an interstitial when pacing allows and one is ready; `callback` runs once, after it
    // closes, or one frame later when none shows. A later call replaces a pending callback.
    void ShowFull(const std::string& location, std::function<void()> callback);
    void ShowAppOpen(const std::string& pos, std::function<void()> callback);
    bool CanShowFull() const;
    bool HaveShowFull() const;
    bool IsRewardVideoAvailable() const;
    bool IsAppOpenAvailable() const;
    void ShowBanner();
    void HideBanner();
    void ResetShowFullTime();
    const std::string& GetKey() const { return androidConfigKey; }
    // Remote values are ready: the settings in force are refreshed from them.
    void OnAppServicesInitComplete();

    bool IsAdsInited() const { return isAdsInited; }
    bool CanInitAppServices() const { return canInitAppServices; }
    bool IsAdsLeaveApp() const { return isAdsLeaveApp; }
    void SetIsAdsLeaveApp(bool value) { isAdsLeaveApp = value; }
    int NumInterShowed() const { return numInterShowed; }
    int NumRewardShowed() const { return numRewardShowed; }
    const AdsSetting& CurSetting() const { return curSetting; }
    bool IsBannerLoaded() const { return isBannerLoaded; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("androidSetting", &AdManager::androidSetting);
        r.Field("iosSetting", &AdManager::iosSetting);
        r.Field("androidConfigKey", &AdManager::androidConfigKey);
        r.Field("iosConfigKey", &AdManager::iosConfigKey);
        r.Field("isAutoLoadFull", &AdManager::isAutoLoadFull);
    }

private:
    static engine::AdMediationClient& Client() { return engine::AdMediationClient::Current(); }
    // The game runs on desktop, never on Android.
    const AdsSetting& PlatformSetting() const { return iosSetting; }
    void LogAndroidIds() const;
    void LoadStoredSetting();
    void UsePlatformSetting();
    // Replaces curSetting with the settings `text` holds; a bad text is reported under `key`
    // and leaves the settings in force.
    bool ApplySetting(const std::string& key, const std::string& text);

    void InitAds();
    void OnClientInitialized();
    engine::Routine ReleaseAppServices();
    engine::Routine HookRemoteConfig();
    engine::Routine NextFrame(std::function<void()> action);

    void RequestFull();
    void LoadFull();
    void RunFullCompletion();
    void OnFullLoadFailed();
    void OnFullHidden();
    engine::Routine RetryFullLoad(double seconds);
    engine::AdCallbacks FullCallbacks();

    void RequestRewardBasedVideo();
    void LoadRewardedVideo();
    void AnswerReward(bool rewarded);
    void OnRewardReceived();
    engine::AdCallbacks RewardedCallbacks();

    void RequestMediationAppOpen();
    void LoadAppOpen();
    void OnAppOpenLoaded();
    engine::AdCallbacks AppOpenCallbacks();

    void RequestMediationBanner();
    void OnBannerClicked();
    engine::BannerCallbacks BannerCallbacks();

    // The revenue callback of a format, reported under the settings' token of that format.
    std::function<void(const std::string&, const engine::AdInfo&)> RevenueReport(
        std::string AdsSetting::*token);
    void ReportRevenue(const engine::AdInfo& ad, const std::string& attributionEventId) const;
    // Counts a closed interstitial or an earned reward up to the milestone; true when it has
    // just been reached.
    static bool CountUpToMilestone(int& counter, const char* key);

    static inline engine::Ref<AdManager> instance;

    AdsSetting androidSetting;
    AdsSetting iosSetting;
    AdsSetting curSetting;
    std::string androidConfigKey = "test_android";
    std::string iosConfigKey = "test_ios";
    bool isAutoLoadFull = false;

    bool isAdsInited = false;
    bool canInitAppServices = false;
    bool isAdsLeaveApp = false;
    bool IsHideBanner = false;
    bool isBannerLoaded = false;

    float lastTimeShowFull = 0.0f;
    int numClickFull = 0;
    int curRetryFull = 0;
    std::function<void()> OnFullClosed;

    int numClickReward = 0;
    int currentRetryRewardedVideo = 0;
    int maxRetryCount = MAX_RETRY_COUNT;
    bool triggerCompleteMethod = false;
    std::function<void(bool)> OnCompleteMethod;

    bool showFirstOpen = false;
    std::function<void()> OnAOAClosed;

    int numClickBanner = 0;

    int numInterShowed = 0;
    int numRewardShowed = 0;
    engine::DateTime lastTimeRefocusShow;
};
