#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdErrorCode.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/AdInfo.h"
#include "platform/core/Color.h"

namespace engine {

// What the mediation client knows once it is initialised.
struct AdConfiguration {
    std::string countryCode;
};

// The callbacks of one full-screen format (interstitial, rewarded, app-open). Every callback
// runs on the main thread, during a frame; any may be left empty.
struct AdCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> loaded;
    std::function<void(const std::string& adUnitId, AdErrorCode code)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> displayed;
    std::function<void(const std::string& adUnitId, AdErrorCode code, const std::string& message,
                       const AdInfo& ad)>
        displayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> hidden;
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> revenuePaid;
    // Rewarded videos only: the ad was watched long enough to earn its reward.
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> rewardReceived;
};

struct BannerCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> loaded;
    std::function<void(const std::string& adUnitId, AdErrorCode code)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo& ad)> revenuePaid;
};

enum class BannerPosition { BottomCenter };

// The ad-mediation client: one door to the ad networks. Loads, shows and reports through
// callbacks on the main thread; a full-screen ad covers the game until it is hidden. The app
// installs the client; with none installed the client never initialises, so no ad is served.
class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;

    // `initialized` is called once, on a later frame, with the client's configuration.
    virtual void Initialize(const std::string& sdkKey,
                            std::function<void(const AdConfiguration&)> initialized) = 0;
    virtual bool IsInitialized() const = 0;
    // The configuration's country code; empty before initialisation.
    virtual std::string CountryCode() const = 0;

    // Replaces the callbacks of a full-screen format.
    virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Shows the ready ad of the unit; one that is not ready fails to display.
    virtual void Show(AdFormat format, const std::string& adUnitId,
                      const std::string& placement) = 0;

    virtual void SetBannerCallbacks(BannerCallbacks callbacks) = 0;
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    static void Use(AdMediationClient* client) { current = client; }
    // The installed client, or one that never initialises; never null.
    static AdMediationClient& Current();

private:
    static inline AdMediationClient* current = nullptr;
};

}  // namespace engine
