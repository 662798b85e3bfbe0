/*
 * Composes the game's events and passes them to the analytics and attribution clients. Analytics
 * events and WaitForAppServicesInit callbacks share one queue, which Update drains once
 * RemoteConfigManager reports its fetch complete; attribution events skip the queue and are
 * tracked inside the call. A queue entry is a callback when its function is set and an event
 * otherwise. The static instance is claimed in Awake and released in OnDestroy, so callers should
 * expect Ins() to be null outside that span.
 */
#include "services/LogEventManager.h"

#include <utility>

#include "platform/appservices/AnalyticsClient.h"
#include "platform/appservices/AttributionClient.h"
#include "platform/appservices/SocialClient.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/RemoteConfigManager.h"

using engine::AnalyticsParameter;

void LogEventManager::Awake() {
    // Persistence and removal both act on the root object, so everything under the same root
    // survives with the first manager or goes with a later copy.
    engine::GameObject& root = GetTransform().Root().GetGameObject();
    if (!instance) {
        instance = this;
        GetWorld().DontDestroyOnLoad(root);
    } else if (instance.Get() != this) {
        GetWorld().Destroy(&root);
    }
    engine::Debug::SetEnabled(isUseDebug);
}

void LogEventManager::OnEnable() {
    engine::SocialClient& social = engine::SocialClient::Current();
    // OnEnable runs each time the component is enabled, and the client is shared, so it is
    // initialized only if that has not happened yet.
    if (!social.IsInitialized()) {
        social.Init();
    }
}

void LogEventManager::Update() {
    if (!waiting.empty() && AppServicesReady()) {
        SendWaiting();
    }
}

void LogEventManager::OnDestroy() {
    // Only the registered manager clears the reference; a copy being destroyed must leave the live
    // one reachable.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void LogEventManager::LogAnalyticEvent(const std::string& eventName) {
    LogAnalyticEvent(eventName, std::vector<AnalyticsParameter>{});
}

void LogEventManager::LogAnalyticEvent(const std::string& eventName,
                                       std::vector<AnalyticsParameter> parameters) {
    waiting.push_back({eventName, std::move(parameters), nullptr});
}

void LogEventManager::LogAnalyticEvent(const std::string& eventName, AnalyticsParameter parameter) {
    LogAnalyticEvent(eventName, std::vector<AnalyticsParameter>{std::move(parameter)});
}

void LogEventManager::WaitForAppServicesInit(std::function<void()> finish) {
    // An empty function is dropped here because SendWaiting tells callbacks from events by this
    // field: queued, it would be sent as an event with an empty name.
    if (finish) {
        waiting.push_back({{}, {}, std::move(finish)});
    }
}

void LogEventManager::OnLevelStartLogEvent(const std::string& levelName) {
    // Level "3" gives "level_3_start", so each level has an event name of its own.
    LogAnalyticEvent("level_" + levelName + "_start");
}

void LogEventManager::OnLevelCompleteLogEvent(const std::string& levelName) {
    LogAnalyticEvent("level_" + levelName + "_complete");
}

void LogEventManager::OnUseItemLog(const std::string& ItemName, const std::string& levelName) {
    // Item "bomb" on level "3" gives "use_bomb_level_3".
    LogAnalyticEvent("use_" + ItemName + "_level_" + levelName);
}

void LogEventManager::OnCallShowInterstitialAds(bool HasAds, const std::string& placement) {
    LogShowAds("show_interstitial_ads", HasAds, placement);
}

void LogEventManager::OnCallShowRewardedVideoAds(bool HasAds, const std::string& placement) {
    LogShowAds("show_rewarded_ads", HasAds, placement);
}

// One paid impression is reported twice: in full to analytics, through the queue, and as revenue
// with its ad source to attribution, at once. The attribution report can therefore go out well
// before the analytics one. Both use the same amount and currency.
void LogEventManager::OnMediationAdsRevenuePaid(const AdRevenueInfo& adInfo,
                                                const std::string& attributionEventId) {
    LogAnalyticEvent("ad_impression",
                     {
                         AnalyticsParameter::Text("ad_platform", AD_PLATFORM),
                         AnalyticsParameter::Text("ad_source", adInfo.networkName),
                         AnalyticsParameter::Text("ad_unit_name", adInfo.adUnitIdentifier),
                         AnalyticsParameter::Text("currency", CURRENCY),
                         AnalyticsParameter::Double("value", adInfo.revenue),
                         AnalyticsParameter::Text("placement", adInfo.placement),
                         AnalyticsParameter::Text("country_code", adInfo.countryCode),
                         AnalyticsParameter::Text("ad_format", adInfo.adFormat),
                     });
    engine::AttributionEvent revenue(attributionEventId);
    revenue.AddCallbackParameter("ad_source", adInfo.networkName);
    revenue.SetRevenue(adInfo.revenue, CURRENCY);
    engine::AttributionClient::Current().TrackEvent(revenue);
}

void LogEventManager::OnInterstitialNumReach(const std::string& attributionEventId, int numReach) {
    LogNumReach("impdau_inter_passed", attributionEventId, numReach);
}

void LogEventManager::OnRewardedVideoNumReach(const std::string& attributionEventId, int numReach) {
    LogNumReach("impdau_reward_passed", attributionEventId, numReach);
}

// A missing manager counts as not ready. The fetch also counts as complete after it failed, so
// events still go out then; if the app-services platform is unavailable it never completes, and
// the queue is held for the whole run.
bool LogEventManager::AppServicesReady() {
    const RemoteConfigManager* remoteConfig = RemoteConfigManager::Ins();
    return remoteConfig && remoteConfig->IsFetchComplete();
}

void LogEventManager::SendWaiting() {
    // What a callback logs while this runs joins the end of the queue and goes out here too.
    while (!waiting.empty()) {
        // The entry is moved out and removed before it is acted on, so a callback that logs more
        // events changes a queue that no longer holds the function being run.
        Waiting next = std::move(waiting.front());
        waiting.pop_front();
        if (next.finish) {
            next.finish();
            continue;
        }
        engine::Debug::Log("LogEvent " + next.eventName);
        engine::AnalyticsClient::Current().LogEvent(next.eventName, next.parameters);
    }
}

void LogEventManager::LogShowAds(const std::string& eventName, bool hasAds,
                                 const std::string& placement) {
    // The service expects the words, not 1 and 0.
    LogAnalyticEvent(eventName, {AnalyticsParameter::Text("has_ads", hasAds ? "True" : "False"),
                                 AnalyticsParameter::Text("placement", placement)});
}

void LogEventManager::LogNumReach(const std::string& eventName,
                                  const std::string& attributionEventId, int numReach) {
    // Both services get the same count under the same parameter name: analytics as an integer,
    // attribution as text, so 10 is sent there as "10".
    LogAnalyticEvent(eventName, AnalyticsParameter::Int("ImpdauPassed", numReach));
    engine::AttributionEvent milestone(attributionEventId);
    milestone.AddCallbackParameter("ImpdauPassed", std::to_string(numReach));
    engine::AttributionClient::Current().TrackEvent(milestone);
}
