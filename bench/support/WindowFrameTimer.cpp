/*
 * Opens a window, times whole frames drawn in it and passes the times to the benchmark library,
 * with percentiles and render figures as counters. Run uses the window directly, so Open has to be
 * true before it is called.
 */
#include "support/WindowFrameTimer.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Screen.h"

using namespace engine;

namespace bench {

namespace {

// Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far, earlier
// benchmarks included.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Takes a copy, so sorting leaves the caller's order alone, and needs at least one sample. The
// index is cut down: for ten samples and 0.95, 8.55 becomes 8, the ninth smallest.
double Percentile(std::vector<double> samples, double share) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    return samples[index];
}

}  // namespace

WindowFrameTimer::WindowFrameTimer(benchmark::State& state) {
    WindowSettings settings;
    settings.width = 720;
    settings.height = 1280;
    // With vsync on, Present could wait for the display and the times would show its refresh rate.
    settings.vsync = false;
    std::string error;
    window = GameWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no window to render in (" + error +
                             "); run under xvfb-run -a -s '-screen 0 1440x1440x24'")
                                .c_str());
    }
}

WindowFrameTimer::~WindowFrameTimer() {
    window.reset();
    Screen::SetSize(540, 960);
}

void WindowFrameTimer::Run(benchmark::State& state, World& world,
                           const std::function<void()>& beforeFrame) {
    std::vector<double> frameMilliseconds;
    RenderStats stats;
    for (auto _ : state) {
        if (beforeFrame) {
            beforeFrame();
        }
        const auto start = std::chrono::steady_clock::now();
        window->PollEvents(world);
        // Overwritten each time, so the draw call and instance counters describe the last frame.
        stats = window->Render(world);
        window->Present();
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // This time counts only for a benchmark registered with UseManualTime.
        state.SetIterationTime(took.count());
        frameMilliseconds.push_back(took.count() * 1000.0);
    }
    state.counters["p50_ms"] = Percentile(frameMilliseconds, 0.50);
    state.counters["p95_ms"] = Percentile(frameMilliseconds, 0.95);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = static_cast<double>(stats.instances);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    state.counters["width"] = window->DrawableSize().x;
    state.counters["height"] = window->DrawableSize().y;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

}  // namespace bench
