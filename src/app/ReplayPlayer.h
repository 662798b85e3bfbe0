#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayRecord.h"
#include "platform/input/RecordedInput.h"

// Plays a record back: the input its frames read, the console commands due before each frame,
// and the check of every fingerprint the record holds against the game's own at that frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayRecord record);

    const ReplayRecord& Record() const { return record; }
    const std::shared_ptr<engine::RecordedInput>& Input() const { return input; }
    // The commands recorded between frame `framesRun` and the next, in order.
    std::vector<nlohmann::ordered_json> CommandsBefore(std::uint64_t framesRun);
    // Whether the record holds a fingerprint for this frame.
    bool ChecksAt(std::uint64_t frame) const;
    // Compares the game's fingerprint with the record's at this frame; the first difference is
    // kept, naming the frame, the game minute and the objects that differ.
    void Verify(std::uint64_t frame, const StateHash& hash);
    bool Differs() const { return difference.has_value(); }
    const std::optional<std::string>& Difference() const { return difference; }
    int ChecksPassed() const { return passed; }
    // Every recorded frame has run.
    bool Finished(std::uint64_t framesRun) const { return framesRun >= record.lastFrame; }

private:
    ReplayRecord record;
    std::shared_ptr<engine::RecordedInput> input;
    std::size_t nextCommand = 0;
    std::size_t nextCheck = 0;
    int passed = 0;
    std::optional<std::string> difference;
};
