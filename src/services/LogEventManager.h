#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/appservices/AnalyticsParameter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/AdRevenueInfo.h"

// The game's one door to the analytics, attribution and social clients, and the vocabulary of
// every event the game sends. Analytics events are held back until remote configuration has
// finished its fetch (the sign that the app-services platform is up); attribution events go
// out at once. Held events wait in one queue, in the order they were logged, and go out
// together, oldest first, within a frame of the fetch completing.
//
// A persistent object of the splash scene: the first one lives for the whole run and a later
// copy removes itself (after switching the debug log by its own IsUseDebug).
class LogEventManager : public engine::Behaviour {
public:
    // The name the ad-mediation platform is reported under.
    static constexpr const char* AD_PLATFORM = "Applovin";
    static constexpr const char* CURRENCY = "USD";

    // The one live manager, or null.
    static LogEventManager* Ins() { return instance.Get(); }

    bool IsUseDebug() const { return isUseDebug; }
    void SetIsUseDebug(bool value) { isUseDebug = value; }

    void Awake() override;
    void OnEnable() override;
    // Sends what waits once the fetch has completed; one check a frame while anything waits.
    void Update() override;
    void OnDestroy() override;

    // Each queues the event: it is written to the debug log and sent once the fetch has
    // completed (at the latest one frame after), after every event logged before it.
    void LogAnalyticEvent(const std::string& eventName);
    void LogAnalyticEvent(const std::string& eventName,
                          std::vector<engine::AnalyticsParameter> parameters);
    void LogAnalyticEvent(const std::string& eventName, engine::AnalyticsParameter parameter);
    // Calls `finish` once the remote-configuration fetch has completed, in its place among the
    // queued events.
    void WaitForAppServicesInit(std::function<void()> finish);

    // Name-composing events the game keeps for later use.
    void OnLevelStartLogEvent(const std::string& levelName);
    void OnLevelCompleteLogEvent(const std::string& levelName);
    void OnUseItemLog(const std::string& ItemName, const std::string& levelName);

    // The ad service's reports.
    void OnCallShowInterstitialAds(bool HasAds, const std::string& placement);
    void OnCallShowRewardedVideoAds(bool HasAds, const std::string& placement);
    void OnMediationAdsRevenuePaid(const AdRevenueInfo& adInfo,
                                   const std::string& attributionEventId);
    void OnInterstitialNumReach(const std::string& attributionEventId, int numReach);
    void OnRewardedVideoNumReach(const std::string& attributionEventId, int numReach);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("IsUseDebug", &LogEventManager::isUseDebug);
        r.Field("IsUseAnalyticsLogEvent", &LogEventManager::isUseAnalyticsLogEvent);
        r.Field("IsUseAttribution", &LogEventManager::isUseAttribution);
        r.Field("IsUseSocial", &LogEventManager::isUseSocial);
    }

private:
    // An event to send, or a callback to call (`finish` set), once app services are up.
    struct Waiting {
        std::string eventName;
        std::vector<engine::AnalyticsParameter> parameters;
        std::function<void()> finish;
    };

    static bool AppServicesReady();
    void SendWaiting();
    void LogShowAds(const std::string& eventName, bool hasAds, const std::string& placement);
    void LogNumReach(const std::string& eventName, const std::string& attributionEventId,
                     int numReach);

    static inline engine::Ref<LogEventManager> instance;

    std::deque<Waiting> waiting;
    bool isUseDebug = false;
    // Kept for the scene; nothing depends on them.
    bool isUseAnalyticsLogEvent = false;
    bool isUseAttribution = false;
    bool isUseSocial = false;
};
