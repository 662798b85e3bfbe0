// What saving costs the frame in real play: the finished first mart in the window for ten
// minutes of real time, frames paced at 60 a second as the game paces them, with the save's
// end-of-frame work timed on its own. Targets: no frame pays more than 0.5 ms for saving; the
// frame-time p99.9 stays inside the 16.7 ms budget (llvmpipe under Xvfb permitting).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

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

// Context switches of the calling thread so far: voluntary ones (it waited: an fsync, a lock)
// and involuntary ones (the scheduler gave its core away).
struct Switches {
    long waited = 0;
    long preempted = 0;
    static Switches Now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

// The save's work is all that runs at the end of a frame (its commit, and whatever it does
// about the sync), so the time between a mark after the drawing and a mark after the
// end-of-frame phase is what saving costs the frame. On a shared machine a frame can lose its
// core in the middle; the context switches tell such a frame from one that waited for the disk.
class SaveTimer {
public:
    struct Sample {
        double microseconds;
        bool waited;
        bool preempted;
    };

    explicit SaveTimer(engine::World& world) : world(world) {
        afterDrawing = world.AddSystem(engine::SystemPhase::Render, [this] {
            switchesFrom = Switches::Now();
            from = Clock::now();
        });
        afterSaving = world.AddSystem(engine::SystemPhase::EndOfFrame, [this] {
            const double took = MillisecondsSince(from) * 1000.0;
            const Switches to = Switches::Now();
            samples.push_back(
                {took, to.waited > switchesFrom.waited, to.preempted > switchesFrom.preempted});
        });
    }
    ~SaveTimer() {
        world.RemoveSystem(afterDrawing);
        world.RemoveSystem(afterSaving);
    }
    SaveTimer(const SaveTimer&) = delete;
    SaveTimer& operator=(const SaveTimer&) = delete;

    void Report(benchmark::State& state) const {
        std::vector<double> microseconds;
        std::int64_t over = 0;
        std::int64_t overUnpreempted = 0;
        std::int64_t waited = 0;
        for (const Sample& sample : samples) {
            microseconds.push_back(sample.microseconds);
            over += sample.microseconds > SAVE_BUDGET_US;
            overUnpreempted += sample.microseconds > SAVE_BUDGET_US && !sample.preempted;
            waited += sample.waited;
        }
        state.counters["save_p50_us"] = Quantile(microseconds, 0.50);
        state.counters["save_p99.9_us"] = Quantile(microseconds, 0.999);
        state.counters["save_max_us"] = Quantile(microseconds, 1.0);
        state.counters["save_over_0.5ms"] = static_cast<double>(over);
        // Frames over 0.5 ms for saving that kept their core all along: the save's own cost.
        state.counters["save_over_0.5ms_unpreempted"] = static_cast<double>(overUnpreempted);
        // Frames whose saving waited for something (an fsync, a lock).
        state.counters["save_waited"] = static_cast<double>(waited);
    }

private:
    engine::World& world;
    engine::World::SystemId afterDrawing = 0;
    engine::World::SystemId afterSaving = 0;
    Clock::time_point from;
    Switches switchesFrom;
    std::vector<Sample> samples;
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
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["frame_p50_ms"] = Quantile(frameMs, 0.50);
    state.counters["frame_p99_ms"] = Quantile(frameMs, 0.99);
    state.counters["frame_p99.9_ms"] = Quantile(frameMs, 0.999);
    state.counters["frame_max_ms"] = Quantile(frameMs, 1.0);
    state.counters["frames_over_budget"] =
        static_cast<double>(CountAbove(frameMs, FRAME_BUDGET_MS));
    saving->Report(state);
    saving.reset();
    world.RemoveSystem(render);
}
BENCHMARK(BM_SaveInTenMinutesWindowed)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
