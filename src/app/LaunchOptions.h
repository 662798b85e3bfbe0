#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

// What the command line asked for.
struct LaunchOptions {
    enum class Command { Play, ContentCheck, ContentAssignIds, Simulate };
    // Frames a screenshot run renders when it is not told how many.
    static constexpr std::int64_t SCREENSHOT_FRAMES = 120;

    Command command = Command::Play;
    bool headless = false;
    bool developer = false;
    // Developer mode too: an edit under the content folder reloads the running map.
    bool watchContent = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string saveDir;
    int map = 0;
    std::optional<engine::DateTime> startTime;
    std::string contentDir;
    // Where to write the last frame as PNG; empty for no screenshot.
    std::string screenshot;
    // Driven from outside: JSON commands on standard input, one answer a line on standard
    // output; game time advances only when a command says so.
    bool console = false;
    // The scripted player plays until the time limit and prints a summary.
    bool autoplay = false;
    // With autoplay: the scripted player keeps to the mart it starts in and never takes a map
    // car, so a finished mart can be watched (or measured) for as long as it runs.
    bool stay = false;
    // Where the session's record goes (docs/tools.md, "Replays"); empty records nothing.
    std::string record;
    // A record to play back instead of playing; empty plays.
    std::string replay;
    // With autoplay: where to write the timeline (CSV, one row per game minute).
    std::string report;
    // With autoplay: the soak's invariants are checked every game minute (SoakInvariants);
    // a broken one is named on standard error and the run ends with exit code 1.
    bool checkInvariants = false;
    // The remote configuration's file; empty for $XDG_CONFIG_HOME/cornermart/remote-config.json.
    std::string remoteConfig;
    // The test ad network's settings; empty for ads/TestAdNetwork.json in the content folder.
    std::string adNetwork;
    // `simulate`: the balance report's runs.
    struct Simulation {
        double hours = 0;
        // Seeds firstSeed .. lastSeed, each a run of its own.
        std::uint64_t firstSeed = 0;
        std::uint64_t lastSeed = 0;
        // Another content folder played with the same seeds and drawn beside; empty for none.
        std::string baselineDir;
        std::string outDir;
    } simulation;
};

// The outcome of parsing: options to run with, or an exit code with the text to print
// (help and version on standard output, errors as one line on standard error).
struct ParseOutcome {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string output;
    std::string error;
};

ParseOutcome ParseLaunchOptions(int argc, const char* const* argv);
