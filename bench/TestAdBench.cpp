#include <benchmark/benchmark.h>

#include "platform/ads/TestAdNetwork.h"
#include "support/FullMartScene.h"
#include "support/WindowFrameTimer.h"

using namespace engine;

namespace {

// A full mart of 600 goods in a real window with a test ad over it: a rewarded ad (house art,
// countdown, close button) and the banner, both from the shipped settings. The world's frame
// runs untimed before each drawn frame, so the ad's countdown moves as it does in play.
void BM_RenderFullMartUnderAnAd(benchmark::State& state) {
    bench::WindowFrameTimer timer(state);
    if (!timer.Open()) {
        return;
    }
    bench::FullMartScene mart(600);
    TestAdNetwork network(mart.world,
                          TestAdNetworkSettings::Load(std::string(CORNERMART_SOURCE_DIR) +
                                                      "/content/ads/TestAdNetwork.json"),
                          1, false);
    const auto runFor = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.125) {
            mart.world.Frame(0.125);
        }
    };
    network.Initialize("bench-key", nullptr);
    runFor(1);
    network.Load(AdFormat::Rewarded, "rewarded");
    network.CreateBanner("banner", BannerPosition::BottomCenter);
    network.ShowBanner("banner");
    runFor(3);
    network.Show(AdFormat::Rewarded, "rewarded", "active buff");
    if (!network.ShowingAd()) {
        state.SkipWithError("the rewarded ad did not show");
        return;
    }
    // Frames of 1/60 s: the 15 s ad outlasts any run the benchmark makes of it.
    timer.Run(state, mart.world, [&] { mart.world.Frame(1.0 / 60.0); });
    state.counters["ad_showing"] = network.ShowingAd() ? 1 : 0;
}
BENCHMARK(BM_RenderFullMartUnderAnAd)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
