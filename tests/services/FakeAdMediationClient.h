/*
 * Replaces the ad service in tests with one where nothing happens by itself. The usual path is
 * Initialize and FinishInitialization, then Load and FinishLoad, then Show followed by
 * WatchToTheEnd or CloseEarly; the test-side methods call the handlers that the game registered
 * through SetCallbacks. Readiness, handlers and unit ids are kept per ad format, so the latest
 * Load of a format decides which unit id its later callbacks report.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdMediationClient.h"

// A mediation client driven by the test: it records what the game asks of it, and the test
// decides when an initialisation finishes, a load succeeds or fails, and how a shown ad ends.
// It installs itself while it lives.
class FakeAdMediationClient final : public engine::AdMediationClient {
public:
    // One entry in loads or shows; a load has no placement and leaves that string empty.
    struct Call {
        engine::AdFormat format;
        std::string adUnitId;
        std::string placement;
    };

    static constexpr const char* NETWORK = "TestNetwork";
    static constexpr double REVENUE = 0.015;

    FakeAdMediationClient() { Use(this); }
    // Installs null rather than whichever client was there before, so two of these must not be
    // alive at once.
    ~FakeAdMediationClient() override { Use(nullptr); }
    // A copy's destructor would uninstall the original, so copying is ruled out.
    FakeAdMediationClient(const FakeAdMediationClient&) = delete;
    FakeAdMediationClient& operator=(const FakeAdMediationClient&) = delete;

    void Initialize(const std::string& key,
                    std::function<void(const engine::AdConfiguration&)> initialized) override {
        sdkKeys.push_back(key);
        // Held until FinishInitialization; a second Initialize before that replaces the waiting
        // callback, though both keys are recorded.
        onInitialized = std::move(initialized);
    }
    bool IsInitialized() const override { return initializedFlag; }
    // Empty until initialisation has finished, so code that asks too early gets no country.
    std::string CountryCode() const override { return initializedFlag ? country : ""; }

    void SetCallbacks(engine::AdFormat format, engine::AdCallbacks set) override {
        callbacks[format] = std::move(set);
    }
    void Load(engine::AdFormat format, const std::string& adUnitId) override {
        loads.push_back({format, adUnitId, ""});
        // Readiness is left alone here: an ad that finished loading earlier stays ready while a
        // new load is pending.
        units[format] = adUnitId;
    }
    // The unit id is ignored. A format that has not been loaded has no entry and counts as not
    // ready.
    bool IsReady(engine::AdFormat format, const std::string&) const override {
        const auto found = ready.find(format);
        return found != ready.end() && found->second;
    }
    void Show(engine::AdFormat format, const std::string& adUnitId,
              const std::string& placement) override {
        shows.push_back({format, adUnitId, placement});
        // Showing uses the ad up, so another FinishLoad is needed before the format is ready
        // again. No callback fires until the test chooses how the ad ends.
        ready[format] = false;
        // Shared by all formats, so the info for one format can carry the placement last shown for
        // another.
        lastPlacement = placement;
    }

    void SetBannerCallbacks(engine::BannerCallbacks set) override { banner = std::move(set); }
    void CreateBanner(const std::string& adUnitId, engine::BannerPosition) override {
        bannersCreated.push_back(adUnitId);
    }
    void SetBannerBackgroundColor(const std::string&, engine::Color color) override {
        bannerColor = color;
    }
    void ShowBanner(const std::string&) override { ++bannerShows; }
    void HideBanner(const std::string&) override { ++bannerHides; }

    // --- What the test makes happen -------------------------------------------------------
    void FinishInitialization() {
        initializedFlag = true;
        // The flag is set and the callback taken out first, so the callback already sees an
        // initialised client, a second call does nothing, and an Initialize made from inside it is
        // kept.
        if (auto done = std::exchange(onInitialized, nullptr)) {
            done(engine::AdConfiguration{country});
        }
    }
    void FinishLoad(engine::AdFormat format) {
        // Set before the callback, so a handler that shows the ad at once finds it ready.
        ready[format] = true;
        Fire(callbacks[format].loaded, format);
    }
    void FailLoad(engine::AdFormat format, engine::AdErrorCode code = engine::AdErrorCode::NoFill) {
        // Indexing creates an empty entry for a format without handlers; the test for an empty
        // function then skips the call.
        if (auto& failed = callbacks[format].loadFailed) {
            failed(units[format], code);
        }
    }
    void FailDisplay(engine::AdFormat format) {
        if (auto& failed = callbacks[format].displayFailed) {
            failed(units[format], engine::AdErrorCode::FullscreenAdNotReady, "not ready",
                   Info(format));
        }
    }
    void Click(engine::AdFormat format) { Fire(callbacks[format].clicked, format); }
    void PayRevenue(engine::AdFormat format) { Fire(callbacks[format].revenuePaid, format); }
    // The shown ad is watched to its end: a rewarded video earns its reward first.
    void WatchToTheEnd(engine::AdFormat format) {
        Fire(callbacks[format].displayed, format);
        // Fire skips handlers that are not set, so the same sequence serves formats without a
        // reward. Hidden comes last, when the reward is already known.
        Fire(callbacks[format].rewardReceived, format);
        Fire(callbacks[format].hidden, format);
    }
    // The shown ad is closed early: no reward.
    void CloseEarly(engine::AdFormat format) {
        Fire(callbacks[format].displayed, format);
        Fire(callbacks[format].hidden, format);
    }

    int LoadCount(engine::AdFormat format) const {
        int count = 0;
        for (const Call& call : loads) {
            count += call.format == format ? 1 : 0;
        }
        return count;
    }
    int ShowCount(engine::AdFormat format) const {
        int count = 0;
        for (const Call& call : shows) {
            count += call.format == format ? 1 : 0;
        }
        return count;
    }
    engine::AdInfo Info(engine::AdFormat format) const {
        // Looked up with find because the method is const; a format not yet loaded reports an
        // empty unit id.
        const auto unit = units.find(format);
        return {NETWORK, unit == units.end() ? "" : unit->second, lastPlacement,
                engine::AdFormatName(format), REVENUE};
    }

    std::string country = "VN";
    std::vector<std::string> sdkKeys;
    std::vector<Call> loads;
    std::vector<Call> shows;
    std::vector<std::string> bannersCreated;
    engine::Color bannerColor;
    int bannerShows = 0;
    int bannerHides = 0;
    engine::BannerCallbacks banner;

private:
    // Passes a handler the unit id of the format's latest Load together with its ad info. It is a
    // template so that it does not depend on the exact function type of each callback.
    template <class Callback>
    void Fire(const Callback& callback, engine::AdFormat format) {
        if (callback) {
            callback(units[format], Info(format));
        }
    }

    bool initializedFlag = false;
    std::function<void(const engine::AdConfiguration&)> onInitialized;
    std::map<engine::AdFormat, engine::AdCallbacks> callbacks;
    std::map<engine::AdFormat, std::string> units;
    std::map<engine::AdFormat, bool> ready;
    std::string lastPlacement;
};
