#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ReplayRecord.h"
#include "platform/input/InputSample.h"

namespace engine {
class World;
}

// Writes a session's record as it plays (docs/tools.md, "Replays"), gzip-compressed:
// installed as the input's tap it writes a line whenever the input a frame reads changes (with
// the values that changed); the game adds the console's direct commands, a state fingerprint
// every game minute, and the end. The stream is flushed at every line but input lines, and at
// least once a game second, so a killed session keeps its record up to then.
class ReplayRecorder final : public engine::InputTap {
public:
    // The header is written at once; false with `error` when the file cannot be written.
    bool Open(const std::filesystem::path& file, const ReplayRecord& header, std::string& error);
    ~ReplayRecorder() override;

    // The world whose frames are counted.
    void Watch(const engine::World& world) { watched = &world; }
    void OnSample(const engine::InputSample& sample) override;
    void Command(const nlohmann::ordered_json& command);
    void Check(const StateHash& hash);
    void End();

private:
    std::uint64_t Frame() const;
    void Write(const nlohmann::ordered_json& json);
    void WriteText(const std::string& text, bool flushNow);

    static constexpr std::uint64_t FLUSH_SAMPLES = 60;

    void* out = nullptr;  // the gzFile
    std::uint64_t flushedAt = 0;
    const engine::World* watched = nullptr;
    std::uint64_t samples = 0;
    std::uint64_t lastWritten = 0;
    std::string line;  // kept to spare an allocation per changed frame
    engine::InputSample last;
    bool wroteSample = false;
};
