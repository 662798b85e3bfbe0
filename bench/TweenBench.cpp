#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/tween/TransformShortcuts.h"

using namespace engine;

namespace {

constexpr int TWEENS = 10'000;
constexpr double FRAME = 1.0 / 60.0;

// One frame of a world whose only work is 10,000 running moves, one per root transform.
// The moves loop back and forth forever so every measured frame advances all of them.
void BM_TenThousandMovesOneFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < TWEENS; ++i) {
        Transform& moved = world.CreateGameObject("Moved")->GetTransform();
        moved.SetPosition({float(i % 100), 0, float(i / 100)});
        DOMove(moved, {float(i % 100), 2, float(i / 100) + 1}, 0.5f + 0.0001f * float(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    world.Frame(FRAME);  // start-up: start values read
    for (auto _ : state) {
        world.Frame(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * TWEENS);
}
BENCHMARK(BM_TenThousandMovesOneFrame)->Unit(benchmark::kMicrosecond);

// The same with jumps, the game's most common tween: a sequence of three tweens each.
void BM_TenThousandJumpsOneFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < TWEENS; ++i) {
        Transform& jumper = world.CreateGameObject("Jumper")->GetTransform();
        DOJump(jumper, {1, 0, 1}, 2, 1, 0.5f + 0.0001f * float(i)).SetLoops(-1, LoopType::Yoyo);
    }
    world.Frame(FRAME);
    for (auto _ : state) {
        world.Frame(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * TWEENS);
}
BENCHMARK(BM_TenThousandJumpsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
