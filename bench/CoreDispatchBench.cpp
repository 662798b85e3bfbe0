#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr int BEHAVIOURS = 10'000;
constexpr int TYPES = 10;
constexpr double FRAME = 1.0 / 60.0;

// Ten distinct behaviour types doing the same small piece of work each frame.
template <int N>
class Worker : public Behaviour {
public:
    float value = 1.0f;
    void Update() override { value = value * 0.5f + static_cast<float>(N + 1); }
};

template <int N>
void AddWorker(GameObject& object) {
    object.AddComponent<Worker<N>>();
}

template <int... N>
void AddWorkerOfType(GameObject& object, int type, std::integer_sequence<int, N...>) {
    ((type == N ? AddWorker<N>(object) : void()), ...);
}

// One frame of the world with 10,000 updating behaviours of 10 types.
void BM_WorldFrameUpdateDispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < BEHAVIOURS; ++i) {
        GameObject* object = world.CreateGameObject("Worker");
        AddWorkerOfType(*object, i % TYPES, std::make_integer_sequence<int, TYPES>{});
    }
    world.Frame(FRAME);  // runs the Starts
    for (auto _ : state) {
        world.Frame(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}
BENCHMARK(BM_WorldFrameUpdateDispatch)->Unit(benchmark::kMicrosecond);

// The same work as a plain loop: one heap record per worker, each as large as a behaviour so
// both loops touch the same amount of memory; what differs is the engine's dispatch.
void BM_PlainLoopSameWork(benchmark::State& state) {
    struct Record {
        int type;
        float value;
        std::byte padding[sizeof(Worker<0>) - 2 * sizeof(float)];
    };
    std::vector<std::unique_ptr<Record>> records;
    for (int i = 0; i < BEHAVIOURS; ++i) {
        records.push_back(std::make_unique<Record>(Record{i % TYPES, 1.0f, {}}));
    }
    for (auto _ : state) {
        for (auto& record : records) {
            record->value = record->value * 0.5f + static_cast<float>(record->type + 1);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}
BENCHMARK(BM_PlainLoopSameWork)->Unit(benchmark::kMicrosecond);

}  // namespace
