#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateHash.h"
#include "platform/input/RecordedInput.h"
#include "platform/prefs/PrefValue.h"

// A recorded session (docs/tools.md, "Replays"): how it started, every change of the input
// its frames read, the console commands that acted on the game directly, and a fingerprint of
// the game state every game minute. One JSON object a line, gzip-compressed (a plain file
// reads too), written as the session goes, so a session that is killed leaves a record of all
// it did until then.
struct ReplayRecord {
    static constexpr int VERSION = 1;

    struct Command {
        std::uint64_t frame = 0;
        nlohmann::ordered_json command;
    };
    struct Check {
        std::uint64_t frame = 0;
        StateHash hash;
    };

    std::uint64_t seed = 0;
    std::string startTime;  // ISO 8601, the virtual wall clock's start
    int map = 0;
    std::uint64_t contentHash = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool windowed = false;
    // The texts of the test ad network's settings and of the remote configuration the session
    // read (empty for a file that was missing): both decide what the game does.
    std::string adNetwork;
    std::string remoteConfig;
    std::vector<engine::PrefEntry> save;
    std::vector<engine::RecordedInput::Change> inputs;
    std::vector<Command> commands;
    std::vector<Check> checks;
    // The frame the session ended at (its last line); a killed session ends at its last line.
    std::uint64_t lastFrame = 0;

    // The header line.
    nlohmann::ordered_json Header() const;
    // The line of a sample `samplesSince` samples after the one before it (the first counts from
    // the first sample), with only what differs from `before` (all of it without one).
    static void AppendSampleLine(std::string& line, std::uint64_t samplesSince,
                                 const engine::InputSample* before,
                                 const engine::InputSample& input);
    static nlohmann::ordered_json CheckLine(std::uint64_t frame, const StateHash& hash);

    // The record, or nothing with `error` naming the file, the line and what was wrong.
    static std::optional<ReplayRecord> Read(const std::filesystem::path& file, std::string& error);
};
