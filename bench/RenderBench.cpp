#include <benchmark/benchmark.h>

#include "support/FullMartScene.h"
#include "support/WindowFrameTimer.h"

namespace {

// Frames of a full mart with the given number of goods, in a real window (see
// WindowFrameTimer): collecting the models, the 3-D pass, the (empty) UI pass and the swap.
void BM_RenderFullMart(benchmark::State& state) {
    bench::WindowFrameTimer timer(state);
    if (!timer.Open()) {
        return;
    }
    bench::FullMartScene mart(static_cast<int>(state.range(0)));
    timer.Run(state, mart.world);
}
BENCHMARK(BM_RenderFullMart)->Arg(300)->Arg(600)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
