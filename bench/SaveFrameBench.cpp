// What saving costs the frame in real play: the finished first mart in the window for ten
// minutes of real time, frames paced at 60 a second as the game paces them, with the save's
// end-of-frame work timed on its own. Targets: no frame pays more than 0.5 ms for saving; the
// frame-time p99.9 stays inside the 16.7 ms budget (llvmpipe under Xvfb permitting).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/GameWindow.h"
#include "support/FinishedMart.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FRAMES_PER_SECOND = 60;
constexpr int TEN_MINUTES = 10 * 60 * FRAMES_PER_SECOND;
constexpr double FRAME_BUDGET_MS = 1000.0 / FRAMES_PER_SECOND;
constexpr double SAVE_BUDGET_US = 500.0;

double MillisecondsSince(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The sample below which `share` of the samples lie (0.999 for p99.9).
double Quantile(std::vector<double> samples, double share) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto rank = static_cast<std::ptrdiff_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + rank, samples.end());
    return samples[static_cast<std::size_t>(rank)];
}

std::int64_t CountAbove(const std::vector<double>& samples, double limit) {
    return std::count_if(samples.begin(), samples.end(), [&](double s) { return s > limit; });
}

// The save's work is all that runs at the end of a frame (its commit, and whatever it does
// about the sync), so the time between a mark after the drawing and a mark after the
// end-of-frame phase is what saving costs the frame.
class SaveTimer {
public:
    explicit SaveTimer(engine::World& world) : world(world) {
        afterDrawing =
            world.AddSystem(engine::SystemPhase::Render, [this] { from = Clock::now(); });
        afterSaving = world.AddSystem(engine::SystemPhase::EndOfFrame, [this] {
            samples.push_back(MillisecondsSince(from) * 1000.0);
        });
    }
    ~SaveTimer() {
        world.RemoveSystem(afterDrawing);
        world.RemoveSystem(afterSaving);
    }
    SaveTimer(const SaveTimer&) = delete;
    SaveTimer& operator=(const SaveTimer&) = delete;

    const std::vector<double>& Microseconds() const { return samples; }

private:
    engine::World& world;
    engine::World::SystemId afterDrawing = 0;
    engine::World::SystemId afterSaving = 0;
    Clock::time_point from;
    std::vector<double> samples;
};

void BM_SaveInTenMinutesWindowed(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.width = 720;
    settings.height = 1280;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(
            ("no window (" + error + "); run under xvfb-run -a -s '-screen 0 1440x1440x24'")
                .c_str());
        return;
    }
    bench::FinishedMart mart("save-windowed");
    if (!mart.Fill()) {
        state.SkipWithError(mart.Problem().c_str());
        return;
    }
    engine::World& world = mart.GetWorld();
    const engine::World::SystemId render =
        world.AddSystem(engine::SystemPhase::Render, [&] { window->Render(world); });
    std::vector<double> frameMs;
    frameMs.reserve(TEN_MINUTES);
    std::unique_ptr<SaveTimer> saving;
    for (auto _ : state) {
        saving = std::make_unique<SaveTimer>(world);
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < TEN_MINUTES; ++frame) {
            mart.BeforeFrame();
            const Clock::time_point frameStart = Clock::now();
            window->PollEvents(world);
            mart.Frame();
            window->Present();
            glFinish();
            frameMs.push_back(MillisecondsSince(frameStart));
            std::this_thread::sleep_until(
                start + std::chrono::duration<double>((frame + 1) / double(FRAMES_PER_SECOND)));
        }
        state.SetIterationTime(MillisecondsSince(start) / 1000.0);
    }
    const std::vector<double>& saveUs = saving->Microseconds();
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["frame_p50_ms"] = Quantile(frameMs, 0.50);
    state.counters["frame_p99_ms"] = Quantile(frameMs, 0.99);
    state.counters["frame_p99.9_ms"] = Quantile(frameMs, 0.999);
    state.counters["frame_max_ms"] = Quantile(frameMs, 1.0);
    state.counters["frames_over_budget"] =
        static_cast<double>(CountAbove(frameMs, FRAME_BUDGET_MS));
    state.counters["save_p50_us"] = Quantile(saveUs, 0.50);
    state.counters["save_p99.9_us"] = Quantile(saveUs, 0.999);
    state.counters["save_max_us"] = Quantile(saveUs, 1.0);
    state.counters["save_over_0.5ms"] = static_cast<double>(CountAbove(saveUs, SAVE_BUDGET_US));
    saving.reset();
    world.RemoveSystem(render);
}
BENCHMARK(BM_SaveInTenMinutesWindowed)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
