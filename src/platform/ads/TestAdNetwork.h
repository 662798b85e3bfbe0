#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdMediationClient.h"
#include "platform/ads/TestAdNetworkSettings.h"
#include "platform/ads/TestAdScreens.h"
#include "platform/ads/TestAdShowing.h"
#include "platform/core/RandomGenerator.h"

namespace engine {

class World;

// The ad network the game ships with: a local stand-in for a mediation SDK that serves house
// advertisements for the game's own marts. It behaves as its settings say (fill rates, load
// times, failure chances, ad lengths, revenue), in real time (the world's unscaled clock), and
// draws only from its own generator, so showing ads never changes the game's random draws.
//
// Every callback runs on a later frame than the call that caused it, from the network's own
// world system in the Update phase. A full-screen ad, from Show to its close:
//   Show            the ad is taken (no longer ready), the panel covers the screen and the
//                   world is paused for CoveredByAd; displayed and revenuePaid are posted
//   each frame      the countdown runs; the close button shows after the format's close time
//   close           rewarded and run to its full length: rewardReceived, then hidden; any
//                   other close: hidden only. The panel goes and the pause is released.
// The close comes from the close button, or, when the network completes ads by itself
// (headless runs), at the ad's end, as if watched to the end.
//
// Lives shorter than its world.
class TestAdNetwork final : public AdMediationClient {
public:
    TestAdNetwork(World& world, TestAdNetworkSettings settings, std::uint64_t seed,
                  bool completesByItself);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    void Initialize(const std::string& sdkKey,
                    std::function<void(const AdConfiguration&)> initialized) override;
    bool IsInitialized() const override { return initialized; }
    std::string CountryCode() const override;

    void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;

    void SetBannerCallbacks(BannerCallbacks callbacks) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    std::optional<TestAdShowing> ShowingAd() const;
    // What the close button does: closes the showing ad once its close button shows. False
    // (and nothing happens) without one.
    bool CloseShowing();
    // A tap on the ad's picture; false when no ad shows.
    bool ClickShowing();
    bool BannerShows() const { return screens.BannerShows(); }

    // The widgets, for screen listings; their objects live as long as the world keeps them.
    GameObject* PanelObject() const { return screens.PanelObject(); }
    GameObject* BannerObject() const { return screens.BannerObject(); }
    const TestAdNetworkSettings& Settings() const { return settings; }

private:
    struct UnitState {
        bool ready = false;
        bool loading = false;
        double answerAt = 0;
        std::optional<AdErrorCode> failure;  // what the load in flight will answer
    };
    struct Showing {
        AdFormat format;
        std::string adUnitId;
        std::string placement;
        double shownAt;
    };
    using UnitKey = std::pair<AdFormat, std::string>;

    void Update();
    double Now() const;
    bool Happens(double chance);
    void StartLoad(AdFormat format, const std::string& adUnitId, double delaySeconds);
    void AnswerLoads();
    void AnswerLoad(const UnitKey& key, UnitState& unit);
    void RunShowingAd();
    void RefreshPanel(const TestAdShowing& ad);
    void Close();
    void RunBanner();
    void PresentBanner();
    void Post(std::function<void()> callback);
    void DeliverPosted();
    AdInfo InfoOf(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
    void PostDisplayFailed(AdFormat format, const std::string& adUnitId,
                           const std::string& placement, AdErrorCode code, std::string message);
    AdCallbacks& CallbacksOf(AdFormat format);
    std::string CountdownText(const TestAdShowing& ad) const;

    World& world;
    TestAdNetworkSettings settings;
    RandomGenerator random;
    bool completesByItself;
    TestAdScreens screens;
    std::uint64_t systemId = 0;

    bool initializing = false;
    bool initialized = false;
    double initializedAt = 0;
    std::function<void(const AdConfiguration&)> onInitialized;

    std::array<AdCallbacks, 3> fullscreenCallbacks;
    BannerCallbacks bannerCallbacks;
    // Ordered, so loads that answer in the same frame answer in the same order on every run.
    std::map<UnitKey, UnitState> units;
    std::optional<Showing> showing;

    std::string bannerUnit;
    bool bannerWanted = false;
    Color bannerColor = Color::Black();
    double nextBannerImpressionAt = 0;

    std::vector<std::function<void()>> posted;
};

}  // namespace engine
