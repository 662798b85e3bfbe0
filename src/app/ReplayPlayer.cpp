/*
 * Steps through the record with two cursors, one over the commands and one over the checks, that
 * only move forward, so frames must be asked for in rising order. A matching check raises the
 * count; the first mismatch is described once and ends further comparison.
 */
#include "app/ReplayPlayer.h"

#include <cstdio>

// The input is built from the member, not the moved-from argument; this needs record to be
// declared before input.
ReplayPlayer::ReplayPlayer(ReplayRecord played)
    : record(std::move(played)), input(std::make_shared<engine::RecordedInput>(record.inputs)) {}

std::vector<nlohmann::ordered_json> ReplayPlayer::CommandsBefore(std::uint64_t framesRun) {
    std::vector<nlohmann::ordered_json> due;
    while (nextCommand < record.commands.size() &&
           record.commands[nextCommand].frame <= framesRun) {
        due.push_back(record.commands[nextCommand++].command);
    }
    return due;
}

bool ReplayPlayer::ChecksAt(std::uint64_t frame) const {
    return nextCheck < record.checks.size() && record.checks[nextCheck].frame == frame;
}

void ReplayPlayer::Verify(std::uint64_t frame, const StateHash& hash) {
    while (nextCheck < record.checks.size() && record.checks[nextCheck].frame < frame) {
        ++nextCheck;
    }
    if (!ChecksAt(frame) || difference) {
        return;
    }
    const StateHash& recorded = record.checks[nextCheck++].hash;
    // The totals alone decide; the parts are only compared to name what differs.
    if (recorded.total == hash.total) {
        ++passed;
        return;
    }
    std::string objects;
    auto name = [&objects](const std::string& part) {
        objects += (objects.empty() ? "" : ", ") + part;
    };
    for (const auto& [part, value] : recorded.parts) {
        const auto now = hash.parts.find(part);
        if (now == hash.parts.end()) {
            name(part + " (missing now)");
        } else if (now->second != value) {
            name(part);
        }
    }
    for (const auto& [part, value] : hash.parts) {
        if (!recorded.parts.contains(part)) {
            name(part + " (new now)");
        }
    }
    char minute[32];
    // Counts 3600 frames to a game minute: frame 5400 reads 1.50.
    std::snprintf(minute, sizeof minute, "%.2f", static_cast<double>(frame) / 3600.0);
    difference =
        "frame " + std::to_string(frame) + " (game minute " + minute +
        ") differs from the recording in: " + (objects.empty() ? "the order of objects" : objects);
}
