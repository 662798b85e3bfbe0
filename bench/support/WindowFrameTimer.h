#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "platform/render/GameWindow.h"

namespace bench {

// Whole frames in a real window at the 720 x 1280 reference size: events, the 3-D pass, the
// UI pass and the swap, waited on with glFinish so that the time is the whole frame's. Under
// Xvfb that is Mesa's llvmpipe, the slowest place the game runs. Reports p50 and p95
// milliseconds, draw calls, instances, peak memory, the drawable size and the renderer.
class WindowFrameTimer {
public:
    // Opens the window; without one the benchmark is skipped with the reason.
    explicit WindowFrameTimer(benchmark::State& state);
    ~WindowFrameTimer();
    WindowFrameTimer(const WindowFrameTimer&) = delete;
    WindowFrameTimer& operator=(const WindowFrameTimer&) = delete;

    bool Open() const { return window != nullptr; }
    // Times one frame per iteration; `beforeFrame` runs untimed ahead of each.
    void Run(benchmark::State& state, engine::World& world,
             const std::function<void()>& beforeFrame = {});

private:
    std::unique_ptr<engine::GameWindow> window;
};

}  // namespace bench
