#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulationRun.h"

// Plays the balance report's runs: each one a child process of this program running the
// scripted player headless on a fresh save (so a run cannot disturb another, and the runs use
// every core), its summary on standard output and its timeline written as it goes. While they
// run a progress bar on standard error counts the game minutes played.
class SimulationLauncher {
public:
    struct Job {
        std::string label;
        std::filesystem::path contentDir;
        std::uint64_t seed = 0;
    };

    // `program`: this game's executable; `hours` of game time per run; each run gets its own
    // folder under `runsDir`.
    SimulationLauncher(std::filesystem::path program, double hours, std::filesystem::path runsDir);

    // Every job played, in the order given; or nothing, with `Error()` naming the run that
    // failed and why.
    std::optional<std::vector<SimulationRun>> Play(const std::vector<Job>& jobs);
    const std::string& Error() const { return error; }

    // This program as the kernel knows it, so children run the very same build.
    static std::filesystem::path ThisProgram();

private:
    struct Child;
    bool Start(Child& child);
    bool Finish(Child& child, SimulationRun& run);
    void DrawProgress(const std::vector<Child>& children, std::size_t finished);

    std::filesystem::path program;
    double hours;
    std::filesystem::path runsDir;
    std::string error;
    int lastPercent = -1;
    std::size_t lastFinished = 0;
};
