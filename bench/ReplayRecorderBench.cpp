#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/ReplayRecorder.h"
#include "platform/core/World.h"

namespace {

constexpr int FRAMES_PER_HOUR = 216000;

// A finger that drags the joystick all the time: the pointer moves on every frame, the most a
// recording has to write.
engine::InputSample DragAt(int frame) {
    engine::InputSample sample;
    sample.held = {engine::KeyCode::Mouse0};
    sample.pointer = {270.0f + static_cast<float>(frame % 97),
                      288.0f + static_cast<float>(frame % 89) * 0.75f};
    return sample;
}

// The cost of a frame's input in the record, while the input changes every frame.
void BM_RecordAChangingFrame(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "cornermart-bench-record.jsonl.gz";
    engine::World world;
    ReplayRecorder recorder;
    std::string error;
    recorder.Open(file, ReplayRecord{}, error);
    recorder.Watch(world);
    int frame = 0;
    for (auto _ : state) {
        recorder.OnSample(DragAt(++frame));
    }
    recorder.End();
}
BENCHMARK(BM_RecordAChangingFrame);

// The size of an hour of such input on disk.
void BM_RecordAnHourOfDragging(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "cornermart-bench-hour.jsonl.gz";
    for (auto _ : state) {
        engine::World world;
        ReplayRecorder recorder;
        std::string error;
        recorder.Open(file, ReplayRecord{}, error);
        recorder.Watch(world);
        for (int frame = 0; frame < FRAMES_PER_HOUR; ++frame) {
            recorder.OnSample(DragAt(frame));
        }
        recorder.End();
    }
    const auto bytes = std::filesystem::file_size(file);
    state.counters["MB_per_game_hour"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_RecordAnHourOfDragging)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
