/*
 * Runs interstitials, rewarded videos, app-open ads and a banner through one ad client. Awake
 * claims the single instance, loads the stored settings and starts the client; OnClientInitialized
 * then requests the formats, whose callbacks load the next ad after one closes. The Show methods
 * keep the caller's callback in a member until the ad is over, and it is moved out before it runs,
 * so it runs once. A finished remote config fetch may replace curSetting later. Ads set
 * isAdsLeaveApp, which OnApplicationPause reads to tell a return from an ad from a real return to
 * the game.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "data/PrefsKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TimeSpan.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RoundTripDateTime.h"

using engine::AdFormat;
using engine::AdInfo;
using engine::Debug;
using engine::PlayerPrefs;

namespace {

// The quotes are part of the search text, so a longer member name that merely contains this one
// does not match.
constexpr const char* SDK_KEY_MEMBER = "\"SDK_KEY_APPLOVIN\"";
constexpr const char* HIDDEN_SECRET = "***";

// `text` with the value of every SDK key member replaced by "***": the key is a secret and
// the debug log is not.
std::string WithSdkKeyHidden(std::string text) {
    // Finds the name, then a colon, then a quoted value, with blanks allowed between them.
    // "SDK_KEY_APPLOVIN" : "abc" becomes "SDK_KEY_APPLOVIN" : "***", and the search goes on from
    // the closing quote.
    std::size_t at = 0;
    while ((at = text.find(SDK_KEY_MEMBER, at)) != std::string::npos) {
        std::size_t cursor = at + std::char_traits<char>::length(SDK_KEY_MEMBER);
        cursor = text.find_first_not_of(" \t\n", cursor);
        if (cursor == std::string::npos || text[cursor] != ':') {
            // No colon follows, so this was not a member name; the search resumes at the character
            // found instead, or ends with the text.
            at = cursor == std::string::npos ? text.size() : cursor;
            continue;
        }
        cursor = text.find_first_not_of(" \t\n", cursor + 1);
        if (cursor == std::string::npos || text[cursor] != '"') {
            at = cursor == std::string::npos ? text.size() : cursor;
            continue;
        }
        std::size_t end = cursor + 1;
        while (end < text.size() && text[end] != '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // value early and leave its tail in the log.
            end += text[end] == '\\' ? 2 : 1;
        }
        // The two-character step can pass the end when the text stops at a backslash. A value with
        // no closing quote is hidden up to the end of the text.
        end = std::min(end, text.size());
        text.replace(cursor + 1, end - (cursor + 1), HIDDEN_SECRET);
        at = cursor + 1 + std::char_traits<char>::length(HIDDEN_SECRET);
    }
    return text;
}

std::string AdLine(const char* what, const std::string& adUnitId, const AdInfo& ad) {
    return std::string(what) + " " + adUnitId + " " + ad.networkName + " " + ad.format + " " +
           ad.adUnitIdentifier;
}

// A client callback that reaches the manager only while it lives: the client outlives scenes
// and may answer late.
template <class Action>
auto WhileAlive(AdManager* manager, Action action) {
    // The generic argument list lets one wrapper serve callbacks of different signatures. Actions
    // get the manager as a parameter and so need not capture it themselves.
    return [self = engine::Ref<AdManager>(manager), action](const auto&... args) {
        if (self) {
            action(*self, args...);
        }
    };
}

// NoColor gives a fully transparent background; every other value gives opaque black.
engine::Color BackgroundOf(BannerColor color) {
    return color == BannerColor::NoColor ? engine::Color(1.0f, 1.0f, 1.0f, 0.0f)
                                         : engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

// --- Creation and settings --------------------------------------------------------------------

void AdManager::Awake() {
    LogAndroidIds();
    engine::GameObject& root = GetTransform().Root().GetGameObject();
    // A second manager, such as one from a scene loaded again, removes its whole root object and
    // returns before it touches settings or the client.
    if (instance && instance.Get() != this) {
        GetWorld().Destroy(&root);
        return;
    }
    instance = this;
    GetWorld().DontDestroyOnLoad(root);
    // Settings must be in place before InitAds, which reads the SDK key, the interval and the
    // switches from them.
    LoadStoredSetting();
    InitAds();
    StartCoroutine(HookRemoteConfig());
}

// Restores the counts that CountUpToMilestone stores, so a milestone is counted across runs and
// not per run.
void AdManager::Start() {
    numInterShowed = PlayerPrefs::GetInt(PrefsKeys::NUM_INTER_SHOWED, 0);
    numRewardShowed = PlayerPrefs::GetInt(PrefsKeys::NUM_REWARD_SHOWED, 0);
}

void AdManager::OnDestroy() {
    // A duplicate destroyed by Awake ends here too; it must not clear the instance that belongs to
    // the first manager.
    if (instance.Get() != this) {
        return;
    }
    instance.Reset();
    if (RemoteConfigManager* remoteConfig = RemoteConfigManager::Ins()) {
        remoteConfig->OnFetchComplete.RemoveListener(this);
    }
}

void AdManager::LogAndroidIds() const {
    const std::pair<const char*, const std::string*> lines[] = {
        {"Show full id: ", &androidSetting.FULL_ID_APPLOVIN},
        {"RV id: ", &androidSetting.REWARD_ID_APPLOVIN},
        {"Banner id: ", &androidSetting.BANNER_ID_APPLOVIN},
        {"AOA id: ", &androidSetting.AOA_ID_APPLOVIN},
        {"BannerEventToken: ", &androidSetting.BannerEventToken},
        {"InterstitialEventToken: ", &androidSetting.InterstitialEventToken},
        {"InterstitialImpToken: ", &androidSetting.InterstitialImpToken},
        {"RewardedEventToken: ", &androidSetting.RewardedEventToken},
        {"RewardedVideoImpToken: ", &androidSetting.RewardedVideoImpToken},
    };
    for (const auto& [label, value] : lines) {
        Debug::Log(label + *value);
    }
}

void AdManager::LoadStoredSetting() {
    const std::string stored = PlayerPrefs::GetString(PrefsKeys::ADS_SETTING, NOT_STORED);
    if (stored == NOT_STORED) {
        UsePlatformSetting();
        return;
    }
    // The platform settings go in first because ApplySetting leaves curSetting as it is when the
    // stored text is refused.
    curSetting = PlatformSetting();
    ApplySetting(PrefsKeys::ADS_SETTING, stored);
}

void AdManager::UsePlatformSetting() {
    curSetting = PlatformSetting();
    PlayerPrefs::SetString(PrefsKeys::ADS_SETTING, curSetting.ToJson());
}

bool AdManager::ApplySetting(const std::string& key, const std::string& text) {
    auto parsed = AdsSetting::Parse(text);
    // The parse result holds either a fault text or the settings. curSetting is replaced as a
    // whole and only on success, so no half-read settings come into force.
    if (auto* fault = std::get_if<std::string>(&parsed)) {
        Debug::LogWarning("Ads setting '" + key +
                          "' is refused, the settings in force stay: " + *fault);
        return false;
    }
    curSetting = std::get<AdsSetting>(std::move(parsed));
    return true;
}

// Runs when the remote config fetch completes, by which time InitAds has already run with the
// stored settings. The new ones count from the next read of curSetting; the client is not
// initialised again.
void AdManager::OnAppServicesInitComplete() {
    const RemoteConfigManager* remoteConfig = RemoteConfigManager::Ins();
    const std::string value = remoteConfig ? remoteConfig->GetString(androidConfigKey) : "";
    Debug::Log("Key " + androidConfigKey + ": " + WithSdkKeyHidden(value));
    if (value != NOT_STORED) {
        // Stored only once accepted, so a refused remote text cannot replace the stored one that
        // the next run starts from.
        if (ApplySetting(androidConfigKey, value)) {
            PlayerPrefs::SetString(PrefsKeys::ADS_SETTING, value);
        }
        return;
    }
    const std::string stored = PlayerPrefs::GetString(PrefsKeys::ADS_SETTING, NOT_STORED);
    if (stored != NOT_STORED) {
        ApplySetting(PrefsKeys::ADS_SETTING, stored);
    } else {
        UsePlatformSetting();
    }
}

// --- Initialisation ---------------------------------------------------------------------------

void AdManager::InitAds() {
    Debug::Log("InitAds");
    const std::string stored =
        PlayerPrefs::GetString(PrefsKeys::LAST_TIME_REFOCUS_SHOW, NOT_STORED);
    const engine::DateTime now = engine::Time::Now();
    std::optional<engine::DateTime> last;
    if (stored != NOT_STORED) {
        last = RoundTripDateTime::Parse(stored);
        if (!last) {
            Debug::LogWarning(std::string("Stored '") + PrefsKeys::LAST_TIME_REFOCUS_SHOW + "' ('" +
                              stored + "') is not a date-time; taken as a day ago");
        }
    }
    // With no usable stored time the last show counts as 24 hours ago, so a return to the game is
    // not held back by any gap up to a day.
    lastTimeRefocusShow = last ? *last : now - engine::TimeSpan::FromSeconds(24 * 60 * 60);
    // Backdated by one full interval so the first interstitial need not wait: at game time 2 with
    // an interval of 30 this gives -28, and CanShowFull then sees 30 seconds passed.
    lastTimeShowFull =
        engine::Time::GameTime() - static_cast<float>(curSetting.TimeBetweenShowFull);
    Debug::Log("AdsInited");
    // With the ad network switched off, initialisation still completes, so isAdsInited and the
    // release of the app services do not depend on a client.
    if (!curSetting.IsUseApplovin) {
        OnClientInitialized();
        return;
    }
    // Returns without OnClientInitialized, so isAdsInited is not set here and ShowFull goes
    // straight to its callback.
    if (curSetting.SDK_KEY_APPLOVIN.empty()) {
        Debug::LogError("AdManager: the settings have no SDK key, so ads stay off for this run");
        return;
    }
    const engine::Ref<AdManager> self(this);
    Client().Initialize(curSetting.SDK_KEY_APPLOVIN, [self](const engine::AdConfiguration&) {
        if (self) {
            self->OnClientInitialized();
        }
    });
}

void AdManager::OnClientInitialized() {
    if (curSetting.IsUseApplovin) {
        // The banner is created before the ShowBanner call below, which only shows an existing one
        // by its id.
        RequestRewardBasedVideo();
        if (isAutoLoadFull) {
            RequestFull();
        }
        RequestMediationBanner();
    }
    // IsHideBanner remembers a HideBanner call made before initialisation, which would otherwise
    // be undone by this start.
    if (curSetting.IsBannerInStart && !IsHideBanner) {
        Debug::Log("IsBannerInStart");
        ShowBanner();
    }
    if (curSetting.IsUseApplovin && curSetting.IsUseAppOpenAd) {
        RequestMediationAppOpen();
    }
    isAdsInited = true;
    StartCoroutine(ReleaseAppServices());
}

// The release comes after a fixed real-time wait at the latest once the client is initialised;
// OnAppOpenLoaded can set the flag sooner.
engine::Routine AdManager::ReleaseAppServices() {
    co_await engine::WaitForSecondsRealtime(APP_SERVICES_RELEASE_SECONDS);
    canInitAppServices = true;
}

engine::Routine AdManager::HookRemoteConfig() {
    // The remote config manager may come to life after this one, so the subscription waits for it
    // instead of failing on a null instance.
    co_await engine::WaitUntil([] { return RemoteConfigManager::Ins() != nullptr; });
    RemoteConfigManager::Ins()->OnFetchComplete.AddListener(
        this, [this] { OnAppServicesInitComplete(); });
}

// The action is taken by value because the coroutine outlives the call: its frame must own the
// function while it waits, and a reference would dangle.
engine::Routine AdManager::NextFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    action();
}

// --- Interstitials ----------------------------------------------------------------------------

bool AdManager::CanShowFull() const {
    // With an interval of 30 and the last show at game time 100, the next one is allowed from 130
    // on.
    return isAdsInited && engine::Time::GameTime() - lastTimeShowFull >=
                              static_cast<float>(curSetting.TimeBetweenShowFull);
}

bool AdManager::HaveShowFull() const {
    return isAdsInited && Client().IsReady(AdFormat::Interstitial, curSetting.FULL_ID_APPLOVIN);
}

// Starts the interval anew without a show, which holds back the next interstitial for the full
// time.
void AdManager::ResetShowFullTime() {
    lastTimeShowFull = engine::Time::GameTime();
}

void AdManager::RequestFull() {
    if (numClickFull >= curSetting.MaxClickFull || !curSetting.IsUseApplovin ||
        Client().IsReady(AdFormat::Interstitial, curSetting.FULL_ID_APPLOVIN)) {
        return;
    }
    // Callbacks are set before the load starts, so an answer that comes at once is not missed.
    Client().SetCallbacks(AdFormat::Interstitial, FullCallbacks());
    LoadFull();
}

void AdManager::LoadFull() {
    Client().Load(AdFormat::Interstitial, curSetting.FULL_ID_APPLOVIN);
}

void AdManager::ShowFull(const std::string& location, std::function<void()> callback) {
    OnFullClosed = std::move(callback);
    if (isAdsInited) {
        // Readiness is read once and reported to analytics even when the interval then blocks the
        // show, so the report tells about the loaded ad and not about the decision.
        const bool ready = HaveShowFull();
        if (LogEventManager* analytics = LogEventManager::Ins()) {
            analytics->OnCallShowInterstitialAds(ready, location);
        }
        if (CanShowFull() && curSetting.IsUseApplovin && ready) {
            // Set before the show because the ad may pause the app; the return would otherwise
            // count as a fresh one in OnApplicationPause and bring up another ad.
            isAdsLeaveApp = true;
            lastTimeShowFull = engine::Time::GameTime();
            Client().Show(AdFormat::Interstitial, curSetting.FULL_ID_APPLOVIN, location);
            return;
        }
    }
    // Nothing was shown, so the caller goes on as if an ad had closed, one frame later.
    RunFullCompletion();
}

void AdManager::RunFullCompletion() {
    Debug::Log("StartCompleteMethod");
    StartCoroutine(NextFrame([this] {
        // The member is emptied before the call, so a callback that calls ShowFull again can store
        // a new one without losing it.
        if (auto closed = std::exchange(OnFullClosed, nullptr)) {
            closed();
        }
    }));
}

// The wait doubles with each failure in a row: 2 seconds, then 4, then 8, until
// MAX_FULL_RETRY_EXPONENT caps it. A successful load sets the counter back to 0.
void AdManager::OnFullLoadFailed() {
    curRetryFull += 1;
    const int exponent = std::min(MAX_FULL_RETRY_EXPONENT, curRetryFull);
    StartCoroutine(RetryFullLoad(static_cast<double>(1 << exponent)));
}

engine::Routine AdManager::RetryFullLoad(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    LoadFull();
}

// A closed interstitial loads the next one, lets the caller continue and counts towards the
// milestone. Only ads that were shown and closed count, not failed ones.
void AdManager::OnFullHidden() {
    if (isAutoLoadFull) {
        LoadFull();
    }
    RunFullCompletion();
    if (CountUpToMilestone(numInterShowed, PrefsKeys::NUM_INTER_SHOWED)) {
        if (LogEventManager* analytics = LogEventManager::Ins()) {
            analytics->OnInterstitialNumReach(curSetting.InterstitialImpToken, MILESTONE);
        }
    }
}

engine::AdCallbacks AdManager::FullCallbacks() {
    engine::AdCallbacks callbacks;
    callbacks.loaded =
        WhileAlive(this, [](AdManager& ads, const std::string& unit, const AdInfo& ad) {
            ads.curRetryFull = 0;
            Debug::Log(AdLine("AdLoaded", unit, ad));
        });
    callbacks.displayed =
        WhileAlive(this, [](AdManager&, const std::string& unit, const AdInfo& ad) {
            Debug::Log(AdLine("AdDisplayed", unit, ad));
        });
    callbacks.loadFailed =
        WhileAlive(this, [](AdManager& ads, const std::string& unit, engine::AdErrorCode code) {
            Debug::Log("Interstitial " + unit +
                       " failed to load with error code: " + engine::AdErrorCodeName(code));
            ads.OnFullLoadFailed();
        });
    callbacks.clicked = WhileAlive(this, [](AdManager& ads, const std::string&, const AdInfo&) {
        ads.isAdsLeaveApp = true;
        ads.numClickFull += 1;
    });
    callbacks.hidden = WhileAlive(
        this, [](AdManager& ads, const std::string&, const AdInfo&) { ads.OnFullHidden(); });
    callbacks.displayFailed =
        WhileAlive(this, [](AdManager& ads, const std::string&, engine::AdErrorCode,
                            const std::string& message, const AdInfo&) {
            Debug::LogError("Interstitial failed to display: " + message);
            if (ads.isAutoLoadFull) {
                ads.LoadFull();
            }
            // An ad that failed to display is not reported as closed, so the caller waiting on
            // ShowFull is released here.
            ads.RunFullCompletion();
        });
    callbacks.revenuePaid = RevenueReport(&AdsSetting::InterstitialEventToken);
    return callbacks;
}

// --- Rewarded videos --------------------------------------------------------------------------

bool AdManager::IsRewardVideoAvailable() const {
    return Client().IsReady(AdFormat::Rewarded, curSetting.REWARD_ID_APPLOVIN);
}

// Does nothing once the click limit is reached, with the network off, or while a video is already
// loaded.
void AdManager::RequestRewardBasedVideo() {
    if (numClickReward >= curSetting.MaxClickVideo || !curSetting.IsUseApplovin ||
        IsRewardVideoAvailable()) {
        return;
    }
    Client().SetCallbacks(AdFormat::Rewarded, RewardedCallbacks());
    LoadRewardedVideo();
}

void AdManager::LoadRewardedVideo() {
    Client().Load(AdFormat::Rewarded, curSetting.REWARD_ID_APPLOVIN);
}

void AdManager::ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback) {
    OnCompleteMethod = std::move(callback);
    // True means the answer is still open. A reward clears it, so the hidden callback that follows
    // does not answer false; a video closed without a reward finds it still true and does.
    triggerCompleteMethod = true;
    const bool ready = IsRewardVideoAvailable();
    if (LogEventManager* analytics = LogEventManager::Ins()) {
        analytics->OnCallShowRewardedVideoAds(ready, location);
    }
    if (curSetting.IsUseApplovin && ready) {
        isAdsLeaveApp = true;
        Client().Show(AdFormat::Rewarded, curSetting.REWARD_ID_APPLOVIN, location);
        return;
    }
    if (curSetting.IsUseApplovin && isAdsInited) {
        // No video was ready: one is requested for a later try, while this caller is answered
        // below without waiting for it.
        RequestRewardBasedVideo();
    }
    triggerCompleteMethod = false;
    if (auto answer = std::exchange(OnCompleteMethod, nullptr)) {
        // Answered inside this call, unlike after a video, so callers must be ready for it before
        // ShowRewardedVideo returns. The value is false when the network is on but has no video,
        // and true when the settings switch it off.
        answer(!curSetting.IsUseApplovin);
    }
}

void AdManager::AnswerReward(bool rewarded) {
    // Cleared now and not on the next frame, so a hidden callback later in this frame does not
    // queue a second answer.
    triggerCompleteMethod = false;
    StartCoroutine(NextFrame([this, rewarded] {
        if (auto answer = std::exchange(OnCompleteMethod, nullptr)) {
            answer(rewarded);
        }
    }));
}

void AdManager::OnRewardReceived() {
    LoadRewardedVideo();
    AnswerReward(true);
    if (CountUpToMilestone(numRewardShowed, PrefsKeys::NUM_REWARD_SHOWED)) {
        if (LogEventManager* analytics = LogEventManager::Ins()) {
            analytics->OnRewardedVideoNumReach(curSetting.RewardedVideoImpToken, MILESTONE);
        }
    }
}

engine::AdCallbacks AdManager::RewardedCallbacks() {
    engine::AdCallbacks callbacks;
    callbacks.loaded = WhileAlive(this, [](AdManager& ads, const std::string&, const AdInfo&) {
        ads.currentRetryRewardedVideo = 0;
    });
    callbacks.loadFailed =
        WhileAlive(this, [](AdManager& ads, const std::string&, engine::AdErrorCode code) {
            Debug::Log(std::string("Rewarded ad failed to load with error code: ") +
                       engine::AdErrorCodeName(code));
            // Retries at once, without the growing wait of interstitials, but at most
            // maxRetryCount times in a row; a successful load opens the full number again.
            if (ads.currentRetryRewardedVideo < ads.maxRetryCount) {
                ads.currentRetryRewardedVideo += 1;
                ads.LoadRewardedVideo();
            }
        });
    callbacks.displayFailed =
        WhileAlive(this, [](AdManager& ads, const std::string&, engine::AdErrorCode code,
                            const std::string&, const AdInfo&) {
            Debug::Log(std::string("Rewarded ad failed to display with error code: ") +
                       engine::AdErrorCodeName(code));
            ads.LoadRewardedVideo();
            // The caller was promised one answer; an ad that never showed earned nothing.
            ads.AnswerReward(false);
        });
    callbacks.displayed = WhileAlive(
        this, [](AdManager&, const std::string&, const AdInfo&) { Debug::Log("ShowReward"); });
    callbacks.clicked = WhileAlive(this, [](AdManager& ads, const std::string&, const AdInfo&) {
        ads.isAdsLeaveApp = true;
        ads.numClickReward += 1;
    });
    callbacks.hidden = WhileAlive(this, [](AdManager& ads, const std::string&, const AdInfo&) {
        ads.LoadRewardedVideo();
        // Still open at closing time means the player left without the reward, so the answer is
        // false.
        if (ads.triggerCompleteMethod) {
            ads.AnswerReward(false);
        }
    });
    callbacks.rewardReceived = WhileAlive(
        this, [](AdManager& ads, const std::string&, const AdInfo&) { ads.OnRewardReceived(); });
    callbacks.revenuePaid = RevenueReport(&AdsSetting::RewardedEventToken);
    return callbacks;
}

// --- App-open ads -----------------------------------------------------------------------------

bool AdManager::IsAppOpenAvailable() const {
    return Client().IsReady(AdFormat::AppOpen, curSetting.AOA_ID_APPLOVIN);
}

void AdManager::RequestMediationAppOpen() {
    Client().SetCallbacks(AdFormat::AppOpen, AppOpenCallbacks());
    LoadAppOpen();
}

void AdManager::LoadAppOpen() {
    Client().Load(AdFormat::AppOpen, curSetting.AOA_ID_APPLOVIN);
}

void AdManager::ShowAppOpen(const std::string& /*pos*/, std::function<void()> callback) {
    OnAOAClosed = std::move(callback);
    if (IsAppOpenAvailable()) {
        Client().Show(AdFormat::AppOpen, curSetting.AOA_ID_APPLOVIN, "");
        isAdsLeaveApp = true;
        return;
    }
    // With no ad ready the callback runs inside this call; after a shown ad it runs on the frame
    // after closing.
    if (auto closed = std::exchange(OnAOAClosed, nullptr)) {
        closed();
    }
}

void AdManager::OnAppOpenLoaded() {
    // Only the first loaded ad shows itself. Closing an ad loads the next, so without this check
    // each load would show another ad right after the last one.
    if (showFirstOpen) {
        return;
    }
    ShowAppOpen("", nullptr);
    showFirstOpen = true;
    // Marks the app services as free to start without waiting for the timer in ReleaseAppServices.
    canInitAppServices = true;
}

engine::AdCallbacks AdManager::AppOpenCallbacks() {
    engine::AdCallbacks callbacks;
    callbacks.loaded = WhileAlive(
        this, [](AdManager& ads, const std::string&, const AdInfo&) { ads.OnAppOpenLoaded(); });
    callbacks.hidden = WhileAlive(this, [](AdManager& ads, const std::string&, const AdInfo&) {
        ads.LoadAppOpen();
        ads.StartCoroutine(ads.NextFrame([&ads] {
            Debug::Log("StartCompleteMethod");
            if (auto closed = std::exchange(ads.OnAOAClosed, nullptr)) {
                closed();
            }
        }));
    });
    // Retried on the next frame, not inside the failure itself: a network that fails every
    // load at once would otherwise never let the frame end.
    callbacks.loadFailed =
        WhileAlive(this, [](AdManager& ads, const std::string&, engine::AdErrorCode) {
            Debug::Log("LoadAOAFailed");
            ads.StartCoroutine(ads.NextFrame([&ads] { ads.LoadAppOpen(); }));
        });
    callbacks.displayFailed =
        WhileAlive(this, [](AdManager& ads, const std::string&, engine::AdErrorCode,
                            const std::string&, const AdInfo&) {
            Debug::Log("ShowAOAFailed");
            ads.LoadAppOpen();
        });
    callbacks.displayed = WhileAlive(
        this, [](AdManager&, const std::string&, const AdInfo&) { Debug::Log("ShowAOA"); });
    callbacks.revenuePaid = RevenueReport(&AdsSetting::AOAEventToken);
    return callbacks;
}

// --- Banner -----------------------------------------------------------------------------------

void AdManager::RequestMediationBanner() {
    // The limit is checked only when the banner is created or shown; a banner that reaches it
    // while visible is hidden by OnBannerClicked.
    if (numClickBanner >= curSetting.MaxClickBanner) {
        Debug::Log("RequestCan'tRequest");
        return;
    }
    Client().SetBannerCallbacks(BannerCallbacks());
    Client().CreateBanner(curSetting.BANNER_ID_APPLOVIN, engine::BannerPosition::BottomCenter);
    Client().SetBannerBackgroundColor(curSetting.BANNER_ID_APPLOVIN,
                                      BackgroundOf(curSetting.BannerColor));
}

void AdManager::ShowBanner() {
    if (!curSetting.IsShowBanner) {
        Debug::Log("Can't Show Banner");
    } else if (numClickBanner >= curSetting.MaxClickBanner) {
        Debug::Log("Can't Request Banner");
    } else if (curSetting.IsUseApplovin) {
        Debug::Log("ShowBanner");
        Client().ShowBanner(curSetting.BANNER_ID_APPLOVIN);
    }
}

void AdManager::HideBanner() {
    // Before initialisation there may be no banner yet, so the wish is only noted for
    // OnClientInitialized.
    if (!isAdsInited) {
        IsHideBanner = true;
    } else if (curSetting.IsUseApplovin) {
        Client().HideBanner(curSetting.BANNER_ID_APPLOVIN);
    }
}

void AdManager::OnBannerClicked() {
    isAdsLeaveApp = true;
    numClickBanner += 1;
    // Equality makes the banner hide on the very click that reaches the limit: with a limit of 3,
    // the third click hides it, and ShowBanner refuses from then on.
    if (numClickBanner == curSetting.MaxClickBanner) {
        HideBanner();
    }
}

engine::BannerCallbacks AdManager::BannerCallbacks() {
    engine::BannerCallbacks callbacks;
    callbacks.loaded = WhileAlive(
        this, [](AdManager& ads, const std::string&, const AdInfo&) { ads.isBannerLoaded = true; });
    callbacks.loadFailed = WhileAlive(
        this,
        [](AdManager&, const std::string&, engine::AdErrorCode) { Debug::Log("FailLoadBanner"); });
    callbacks.clicked = WhileAlive(
        this, [](AdManager& ads, const std::string&, const AdInfo&) { ads.OnBannerClicked(); });
    callbacks.revenuePaid = RevenueReport(&AdsSetting::BannerEventToken);
    return callbacks;
}

// --- Return to the game, reports, counters ----------------------------------------------------

void AdManager::OnApplicationPause(bool paused) {
    // Runs both when the app goes to the background and when it comes back. An ad is considered
    // only on the way back, once the gap since the last one has passed, and only if no ad caused
    // the pause.
    if (instance.Get() != this || !curSetting.IsRefocusShowAds) {
        return;
    }
    const engine::DateTime now = engine::Time::Now();
    const double sinceLast = (now - lastTimeRefocusShow).TotalSeconds();
    if (sinceLast < curSetting.TimeBetweenRefocusShow || paused) {
        return;
    }
    if (isAdsLeaveApp) {
        // The flag covers one return. The time of the last show stays unchanged, so the next real
        // return can bring an ad without a new wait.
        isAdsLeaveApp = false;
        return;
    }
    if (curSetting.IsUseAppOpenAd) {
        ShowAppOpen("", nullptr);
    } else {
        ShowFull("app_unpause", nullptr);
    }
    lastTimeRefocusShow = now;
    // Stored as a date-time and not as game time, so InitAds can read it back and the gap also
    // holds across a restart.
    PlayerPrefs::SetString(PrefsKeys::LAST_TIME_REFOCUS_SHOW, RoundTripDateTime::Format(now));
}

std::function<void(const std::string&, const AdInfo&)> AdManager::RevenueReport(
    std::string AdsSetting::*token) {
    // Keeps a pointer to the settings member, not its text, so the token is read when revenue
    // arrives and follows settings replaced in the meantime.
    return WhileAlive(this, [token](AdManager& ads, const std::string&, const AdInfo& ad) {
        ads.ReportRevenue(ad, ads.curSetting.*token);
    });
}

void AdManager::ReportRevenue(const AdInfo& ad, const std::string& attributionEventId) const {
    LogEventManager* analytics = LogEventManager::Ins();
    // Without an analytics manager the revenue goes unreported; nothing is queued for later.
    if (!analytics) {
        return;
    }
    analytics->OnMediationAdsRevenuePaid({.networkName = ad.networkName,
                                          .adUnitIdentifier = ad.adUnitIdentifier,
                                          .placement = ad.placement,
                                          .adFormat = ad.format,
                                          .revenue = ad.revenue,
                                          .countryCode = Client().CountryCode()},
                                         attributionEventId);
}

// True on exactly the call that brings the counter to MILESTONE. From MILESTONE - 1 it steps up,
// stores and returns true; after that it returns early, so the stored count stays at the milestone
// and later runs do not report it again.
bool AdManager::CountUpToMilestone(int& counter, const char* key) {
    if (counter >= MILESTONE) {
        return false;
    }
    counter += 1;
    PlayerPrefs::SetInt(key, counter);
    return counter == MILESTONE;
}
