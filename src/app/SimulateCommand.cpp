/*
 * Plays a batch of simulated games and turns the results into a balance report. RunSimulate makes
 * the output folders, expands the options into jobs with JobsOf, lets SimulationLauncher play them
 * and hands the runs to BalanceReport. The first step that fails ends the command through Fail.
 */
#include "app/SimulateCommand.h"

#include <cstdio>
#include <string>

#include "app/BalanceReport.h"
#include "app/SimulationLauncher.h"

namespace {

std::vector<SimulationLauncher::Job> JobsOf(const LaunchOptions& options) {
    const LaunchOptions::Simulation& simulation = options.simulation;
    std::vector<SimulationLauncher::Job> jobs;
    auto add = [&](const char* label, const std::string& folder) {
        const std::filesystem::path content = std::filesystem::absolute(folder);
        // Both ends are included, and both labels use the same seeds. Seeds 1 to 3 with a baseline
        // give six jobs: content 1, 2, 3, then baseline 1, 2, 3.
        for (std::uint64_t seed = simulation.firstSeed; seed <= simulation.lastSeed; ++seed) {
            jobs.push_back(SimulationLauncher::Job{label, content, seed});
        }
    };
    add("content", options.contentDir);
    if (!simulation.baselineDir.empty()) {
        add("baseline", simulation.baselineDir);
    }
    return jobs;
}

int Fail(const std::string& message) {
    std::fputs(("cornermart: simulate: " + message + "\n").c_str(), stderr);
    return 1;
}

}  // namespace

int RunSimulate(const LaunchOptions& options) {
    const std::filesystem::path out = options.simulation.outDir;
    std::error_code failed;
    // Creates the output folder as well as "runs" below it. Folders that already exist are not an
    // error.
    std::filesystem::create_directories(out / "runs", failed);
    if (failed) {
        return Fail(out.string() + ": cannot be created (" + failed.message() + ")");
    }
    SimulationLauncher launcher(SimulationLauncher::ThisProgram(), options.simulation.hours,
                                out / "runs");
    auto runs = launcher.Play(JobsOf(options));
    if (!runs) {
        return Fail(launcher.Error());
    }
    std::string error;
    if (!BalanceReport(std::move(*runs), options.simulation.hours).Write(out, error)) {
        return Fail(error);
    }
    std::fputs(((out / "report.html").string() + "\n").c_str(), stdout);
    return 0;
}
