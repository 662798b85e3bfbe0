/*
 * Simulates an ad network frame by frame: public calls record what should happen and when, and
 * Update compares those times with the clock. A load draws its outcome at the request and keeps it
 * in units until it is answered; Show then moves a ready full-screen ad into showing, while a
 * ready banner goes to the strip on screen. Results leave as closures in posted, which Update
 * empties last, so client callbacks run outside the network's own loops. Initialisation must
 * finish before a load can succeed, and a load before Show can.
 */
#include "platform/ads/TestAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Rounds up, so the text reaches "0 s" only when the time is over: 2.1 remaining reads "3 s" and
// 0.2 reads "1 s". A negative remainder is held at zero.
std::string Seconds(double remaining) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining)))) + " s";
}

}  // namespace

TestAdNetwork::TestAdNetwork(World& world, TestAdNetworkSettings settings, std::uint64_t seed,
                             bool completesByItself)
    : world(world),
      settings(std::move(settings)),
      random(seed),
      completesByItself(completesByItself),
      screens(world) {
    // The id is kept because the lambda holds this: the destructor must remove the system before
    // the object goes.
    systemId = world.AddSystem(SystemPhase::Update, [this] { Update(); });
    screens.onCloseClicked.AddListener(this, [this] { CloseShowing(); });
    screens.onPanelClicked.AddListener(this, [this] { ClickShowing(); });
    screens.onBannerClicked.AddListener(this, [this] {
        if (screens.BannerShows()) {
            // The ad's details are copied at the click but the callback is looked up at delivery,
            // so a CreateBanner in between does not change which unit is reported.
            Post([this, ad = InfoOf(AdFormat::Banner, bannerUnit, "")] {
                if (bannerCallbacks.clicked) {
                    bannerCallbacks.clicked(ad.adUnitIdentifier, ad);
                }
            });
        }
    });
}

TestAdNetwork::~TestAdNetwork() {
    world.RemoveSystem(systemId);
    // Close will not run any more for this ad, so its pause has to be released here or the world
    // would stay paused.
    if (showing) {
        world.SetPaused(PauseReason::CoveredByAd, false);
    }
}

// --- Initialisation -------------------------------------------------------------------------

void TestAdNetwork::Initialize(const std::string& sdkKey,
                               std::function<void(const AdConfiguration&)> initializedCallback) {
    // An empty key leaves both flags untouched, so a later call with a key still works.
    if (sdkKey.empty()) {
        Debug::LogError("Test ad network: no SDK key given, so it never initialises");
        return;
    }
    if (initializing || initialized) {
        Debug::LogWarning("Test ad network: initialised twice; the second call is ignored");
        return;
    }
    initializing = true;
    initializedAt = Now() + settings.initializationSeconds;
    onInitialized = std::move(initializedCallback);
}

std::string TestAdNetwork::CountryCode() const {
    return initialized ? settings.countryCode : std::string();
}

// --- Full-screen formats --------------------------------------------------------------------

void TestAdNetwork::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
    // Refused before CallbacksOf, whose array has no slot for Banner.
    if (format == AdFormat::Banner) {
        Debug::LogError("Test ad network: banner callbacks go through SetBannerCallbacks");
        return;
    }
    CallbacksOf(format) = std::move(callbacks);
}

void TestAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        Debug::LogError("Test ad network: a banner is loaded by CreateBanner");
        return;
    }
    StartLoad(format, adUnitId, 0);
}

bool TestAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    // Looked up with find, so asking adds no entry; a unit that was never loaded counts as not
    // ready.
    const auto found = units.find({format, adUnitId});
    return found != units.end() && found->second.ready;
}

void TestAdNetwork::Show(AdFormat format, const std::string& adUnitId,
                         const std::string& placement) {
    if (format == AdFormat::Banner) {
        Debug::LogError("Test ad network: a banner is shown by ShowBanner");
        return;
    }
    // Checked before the unit is looked at, so a refused second Show leaves its loaded ad ready
    // for later.
    if (showing) {
        PostDisplayFailed(format, adUnitId, placement, AdErrorCode::FullscreenAdAlreadyShowing,
                          "another full-screen ad is showing");
        return;
    }
    const auto found = units.find({format, adUnitId});
    if (found == units.end() || !found->second.ready) {
        PostDisplayFailed(format, adUnitId, placement, AdErrorCode::FullscreenAdNotReady,
                          "no ad is loaded for unit \"" + adUnitId + "\"");
        return;
    }
    // The ad is used up before the display failure is drawn, so a display that fails also needs a
    // new Load before the next Show.
    found->second.ready = false;
    if (Happens(settings.Of(format).displayFailureChance)) {
        PostDisplayFailed(format, adUnitId, placement, AdErrorCode::Unspecified,
                          "the test network failed to display the ad, as its settings ask");
        return;
    }
    // showing must be set before RefreshPanel, because ShowingAd returns nothing without it.
    // Refreshing here fills in the countdown at once instead of leaving it to the next Update.
    showing = Showing{format, adUnitId, placement, Now()};
    screens.ShowPanel(format);
    RefreshPanel(*ShowingAd());
    world.SetPaused(PauseReason::CoveredByAd, true);
    const AdInfo ad = InfoOf(format, adUnitId, placement);
    Post([this, format, ad] {
        AdCallbacks& callbacks = CallbacksOf(format);
        if (callbacks.displayed) {
            callbacks.displayed(ad.adUnitIdentifier, ad);
        }
        if (callbacks.revenuePaid) {
            callbacks.revenuePaid(ad.adUnitIdentifier, ad);
        }
    });
}

// Builds a new snapshot from showing and the clock on each call, so no elapsed time is stored.
// With closeButtonSeconds at 3 and a Show at 10.0, closeButtonShows turns true at 13.0.
std::optional<TestAdShowing> TestAdNetwork::ShowingAd() const {
    if (!showing) {
        return std::nullopt;
    }
    const TestAdFormatSettings& format = settings.Of(showing->format);
    TestAdShowing ad;
    ad.format = showing->format;
    ad.adUnitId = showing->adUnitId;
    ad.placement = showing->placement;
    ad.secondsShown = Now() - showing->shownAt;
    ad.length = format.adSeconds;
    ad.closeButtonShows = ad.secondsShown >= format.closeButtonSeconds;
    return ad;
}

bool TestAdNetwork::CloseShowing() {
    const std::optional<TestAdShowing> ad = ShowingAd();
    if (!ad || !ad->closeButtonShows) {
        return false;
    }
    Close();
    return true;
}

bool TestAdNetwork::ClickShowing() {
    if (!showing) {
        return false;
    }
    const AdFormat format = showing->format;
    // A click only reports: the ad stays up and its countdown goes on.
    Post([this, format, ad = InfoOf(format, showing->adUnitId, showing->placement)] {
        AdCallbacks& callbacks = CallbacksOf(format);
        if (callbacks.clicked) {
            callbacks.clicked(ad.adUnitIdentifier, ad);
        }
    });
    return true;
}

// Rewarded: the reward is earned only by an ad that ran its full length.
void TestAdNetwork::Close() {
    // Copied first, because showing is cleared below while the callbacks still need the details.
    // The optional is read unchecked, so callers must have made sure that an ad is showing.
    const TestAdShowing ad = *ShowingAd();
    // With adSeconds 5 and closeButtonSeconds 3, a rewarded ad can be closed at 4 seconds; 4 is
    // less than 5, so hidden follows without a reward.
    const bool rewarded = ad.format == AdFormat::Rewarded && ad.secondsShown >= ad.length;
    // The ad is gone before its callbacks run, so a hidden callback can Show the next one without
    // meeting FullscreenAdAlreadyShowing.
    showing.reset();
    screens.HidePanel();
    world.SetPaused(PauseReason::CoveredByAd, false);
    Post([this, rewarded, format = ad.format, info = InfoOf(ad.format, ad.adUnitId, ad.placement)] {
        AdCallbacks& callbacks = CallbacksOf(format);
        if (rewarded && callbacks.rewardReceived) {
            callbacks.rewardReceived(info.adUnitIdentifier, info);
        }
        if (callbacks.hidden) {
            callbacks.hidden(info.adUnitIdentifier, info);
        }
    });
}

void TestAdNetwork::RunShowingAd() {
    const std::optional<TestAdShowing> ad = ShowingAd();
    if (!ad) {
        return;
    }
    // Goes straight to Close, since CloseShowing would also wait for the close button: with
    // adSeconds 5 and closeButtonSeconds 10 the ad would stay up 5 seconds past its end.
    if (completesByItself && ad->secondsShown >= ad->length) {
        Close();
        return;
    }
    RefreshPanel(*ad);
}

void TestAdNetwork::RefreshPanel(const TestAdShowing& ad) {
    screens.SetCountdown(CountdownText(ad));
    screens.SetCloseButtonShown(ad.closeButtonShows);
}

// Rewarded videos count down to the reward; other ads to their end when they close by
// themselves, else to their close button.
std::string TestAdNetwork::CountdownText(const TestAdShowing& ad) const {
    if (ad.format == AdFormat::Rewarded) {
        return ad.secondsShown >= ad.length ? "Reward earned"
                                            : "Reward in " + Seconds(ad.length - ad.secondsShown);
    }
    if (completesByItself) {
        return "Ad closes in " + Seconds(ad.length - ad.secondsShown);
    }
    const double closeAfter = settings.Of(ad.format).closeButtonSeconds;
    return ad.closeButtonShows ? "" : "Close in " + Seconds(closeAfter - ad.secondsShown);
}

void TestAdNetwork::PostDisplayFailed(AdFormat format, const std::string& adUnitId,
                                      const std::string& placement, AdErrorCode code,
                                      std::string message) {
    // The closure owns the message and the ad's details, as the caller's strings may be gone by
    // the time it runs.
    Post([this, format, code, message = std::move(message),
          ad = InfoOf(format, adUnitId, placement)] {
        AdCallbacks& callbacks = CallbacksOf(format);
        if (callbacks.displayFailed) {
            callbacks.displayFailed(ad.adUnitIdentifier, code, message, ad);
        }
    });
}

// --- Banner ---------------------------------------------------------------------------------

void TestAdNetwork::SetBannerCallbacks(BannerCallbacks callbacks) {
    bannerCallbacks = std::move(callbacks);
}

void TestAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    // Only one banner unit exists at a time. Erasing the old entry also drops a load still in
    // flight, so that unit gets no answer. bannerWanted is kept, so a ShowBanner made for the old
    // unit makes the new one appear once it has loaded.
    if (!bannerUnit.empty() && bannerUnit != adUnitId) {
        units.erase({AdFormat::Banner, bannerUnit});
        screens.HideBanner();
    }
    bannerUnit = adUnitId;
    StartLoad(AdFormat::Banner, adUnitId, 0);
}

void TestAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (adUnitId != bannerUnit) {
        return;
    }
    bannerColor = color;
    // Repaints a visible strip directly rather than through PresentBanner, which would count
    // another impression. A hidden strip takes the stored colour when it is next presented.
    if (screens.BannerShows()) {
        screens.ShowBanner(bannerColor);
    }
}

// A banner asked for before it has loaded shows once it loads, as a real banner does.
void TestAdNetwork::ShowBanner(const std::string& adUnitId) {
    // bannerUnit is empty until CreateBanner, so an empty id would match it without the first
    // test.
    if (adUnitId.empty() || adUnitId != bannerUnit) {
        Debug::LogWarning("Test ad network: no banner was created for unit \"" + adUnitId + "\"");
        return;
    }
    bannerWanted = true;
    // A repeated ShowBanner on a visible strip must not present it again, as that would pay for a
    // second impression and restart the refresh period.
    if (IsReady(AdFormat::Banner, bannerUnit) && !screens.BannerShows()) {
        PresentBanner();
    }
}

void TestAdNetwork::HideBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit) {
        return;
    }
    // Cleared so that a load still in flight does not bring the strip back. A banner that has
    // loaded stays ready, and the next ShowBanner presents it at once.
    bannerWanted = false;
    screens.HideBanner();
}

// Each time the strip comes on screen, and every refresh while it stays, is one impression.
void TestAdNetwork::PresentBanner() {
    screens.ShowBanner(bannerColor);
    // Due now, so RunBanner counts the first impression immediately. The strip must already be on
    // screen, because RunBanner returns early without it.
    nextBannerImpressionAt = Now();
    RunBanner();
}

void TestAdNetwork::RunBanner() {
    if (!screens.BannerShows() || Now() < nextBannerImpressionAt) {
        return;
    }
    // Steps from the due time rather than from the clock, so late frames do not add up: due at
    // 30.0, run at 30.02 with a period of 10, the next is at 40.0.
    nextBannerImpressionAt += settings.bannerRefreshSeconds;
    // After a long stop (a paused application) the next refresh comes a full period later
    // rather than as a burst of missed ones.
    if (nextBannerImpressionAt <= Now()) {
        // Due at 30 with a period of 10 but reached at 75, the step above gives 40, already past;
        // the next impression is then set to 85.
        nextBannerImpressionAt = Now() + settings.bannerRefreshSeconds;
    }
    Post([this, ad = InfoOf(AdFormat::Banner, bannerUnit, "")] {
        if (bannerCallbacks.revenuePaid) {
            bannerCallbacks.revenuePaid(ad.adUnitIdentifier, ad);
        }
    });
}

// --- Loads ----------------------------------------------------------------------------------

// The outcome is drawn when the load starts, so the draws follow the order of the requests.
void TestAdNetwork::StartLoad(AdFormat format, const std::string& adUnitId, double delaySeconds) {
    UnitState& unit = units[{format, adUnitId}];
    // One load at a time for each unit: a repeat while one is in flight is dropped and gets no
    // answer of its own.
    if (unit.loading) {
        return;
    }
    const TestAdFormatSettings& formatSettings = settings.Of(format);
    unit.loading = true;
    unit.answerAt = Now() + delaySeconds + formatSettings.loadSeconds;
    // Failure is drawn first, and fill only if the load did not fail: loadFailureChance 0.1 and
    // fillRate 0.8 give 10% AdLoadFailed, 18% NoFill and 72% loaded. A unit that is already ready
    // draws nothing and keeps its ad.
    if (!initialized) {
        unit.failure = AdErrorCode::Unspecified;
    } else if (unit.ready) {
        unit.failure.reset();
    } else if (Happens(formatSettings.loadFailureChance)) {
        unit.failure = AdErrorCode::AdLoadFailed;
    } else if (!Happens(formatSettings.fillRate)) {
        unit.failure = AdErrorCode::NoFill;
    } else {
        unit.failure.reset();
    }
    // Neither case has anything to wait for, so the next AnswerLoads answers it.
    if (!initialized || unit.ready) {
        unit.answerAt = Now();
    }
}

void TestAdNetwork::AnswerLoads() {
    // Callbacks are posted, not called, during this walk, so a CreateBanner made from one cannot
    // erase an entry under the loop. The banner retry reuses an existing key and adds none.
    for (auto& [key, unit] : units) {
        if (unit.loading && Now() >= unit.answerAt) {
            AnswerLoad(key, unit);
        }
    }
}

void TestAdNetwork::AnswerLoad(const UnitKey& key, UnitState& unit) {
    // Named copies rather than a structured binding: the lambdas below capture them.
    const AdFormat format = key.first;
    const std::string& adUnitId = key.second;
    // Must be cleared before the banner retry below, or StartLoad would take the load as still in
    // flight and return.
    unit.loading = false;
    // Copied because that retry draws a new outcome into unit.failure, while the posted callback
    // has to report this one.
    const std::optional<AdErrorCode> failure = unit.failure;
    unit.ready = !failure;
    const AdInfo ad = InfoOf(format, adUnitId, "");
    if (format == AdFormat::Banner) {
        Post([this, failure, ad] {
            if (failure && bannerCallbacks.loadFailed) {
                bannerCallbacks.loadFailed(ad.adUnitIdentifier, *failure);
            } else if (!failure && bannerCallbacks.loaded) {
                bannerCallbacks.loaded(ad.adUnitIdentifier, ad);
            }
        });
        // Retries only once initialised: before that StartLoad makes the answer due at once, so a
        // retry would fail again on every frame. With a refresh period of 10 and loadSeconds 1,
        // the retry answers 11 seconds later.
        if (failure && initialized) {
            // A banner keeps trying by itself at its refresh period, as real banners do.
            StartLoad(format, adUnitId, settings.bannerRefreshSeconds);
        } else if (!failure && bannerWanted && !screens.BannerShows()) {
            PresentBanner();
        }
        return;
    }
    Post([this, format, failure, ad] {
        AdCallbacks& callbacks = CallbacksOf(format);
        if (failure && callbacks.loadFailed) {
            callbacks.loadFailed(ad.adUnitIdentifier, *failure);
        } else if (!failure && callbacks.loaded) {
            callbacks.loaded(ad.adUnitIdentifier, ad);
        }
    });
}

// --- Frame ----------------------------------------------------------------------------------

void TestAdNetwork::Update() {
    // Initialisation comes first, so initialized is already true when its callback runs and a Load
    // made there draws a real outcome.
    if (initializing && Now() >= initializedAt) {
        initializing = false;
        initialized = true;
        Post([this] {
            if (onInitialized) {
                onInitialized(AdConfiguration{settings.countryCode});
            }
        });
    }
    AnswerLoads();
    RunShowingAd();
    RunBanner();
    // Last, so whatever the steps above have posted goes out in the same Update.
    DeliverPosted();
}

void TestAdNetwork::Post(std::function<void()> callback) {
    posted.push_back(std::move(callback));
}

// Callbacks posted while these run (a reload from a hidden callback) wait for the next frame.
void TestAdNetwork::DeliverPosted() {
    std::vector<std::function<void()>> due;
    // The swap empties posted before any callback runs. Walking posted itself would break as soon
    // as a callback posted another, since push_back can move the elements.
    due.swap(posted);
    for (const std::function<void()>& callback : due) {
        callback();
    }
}

double TestAdNetwork::Now() const {
    return world.Clock().unscaledTime;
}

bool TestAdNetwork::Happens(double chance) {
    // Chances of 0 and 1 are settled without a draw, so raising a chance from 0 to 0.1 shifts the
    // random values that later decisions receive.
    if (chance <= 0.0) {
        return false;
    }
    return chance >= 1.0 || random.Value() < static_cast<float>(chance);
}

// Every report of one impression carries what it earned, as the mediation SDKs do.
AdInfo TestAdNetwork::InfoOf(AdFormat format, const std::string& adUnitId,
                             const std::string& placement) const {
    return AdInfo{settings.networkName, adUnitId, placement, AdFormatName(format),
                  settings.Of(format).revenue};
}

// The enum value is the index, so the three full-screen formats must stay the first in AdFormat;
// Banner, with value 3, lies past the end and must be turned away by the callers.
AdCallbacks& TestAdNetwork::CallbacksOf(AdFormat format) {
    return fullscreenCallbacks[static_cast<std::size_t>(format)];
}

}  // namespace engine
