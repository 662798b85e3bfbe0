// The fuzz driver: feeds the console's line reader, the content reader and the readers of the
// stored records mutated input from the kept corpus (tests/fuzz/corpus) and reports the first
// input that crashes, throws or hangs a reader, saved to a file. `make test` runs a fixed-seed
// pass; `make fuzz-driver` runs for as long as asked.

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "fuzz/CrashReport.h"
#include "fuzz/FuzzCampaign.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Debug.h"

int main(int argc, char** argv) {
    CLI::App app("Feeds the readers of outside input mutated input");
    FuzzCampaign::Limits limits;
    std::uint64_t runs = 0;
    std::int64_t seconds = 0;
    std::string corpus = std::string(CORNERMART_SOURCE_DIR) + "/tests/fuzz/corpus";
    std::string crashDir = ".";
    app.add_option("--seed", limits.seed, "decides every mutated input");
    app.add_option("--runs", runs, "mutated inputs to feed (after the corpus as it is)");
    app.add_option("--seconds", seconds, "feed mutated inputs for this long")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--corpus", corpus, "the kept corpus")->check(CLI::ExistingDirectory);
    app.add_option("--crash-dir", crashDir, "where a failing input is saved")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);
    if (app.count("--runs") > 0) {
        limits.runs = runs;
    }
    if (app.count("--seconds") > 0) {
        limits.time = std::chrono::seconds(seconds);
    }
    if (!limits.runs && !limits.time) {
        std::cerr << "give --runs or --seconds\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // The readers report faulty content in the log; thousands of lines a second are noise.
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    CrashReport::Install(crashDir);

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("cornermart-fuzz-" + std::to_string(getpid()));
    std::vector<std::unique_ptr<FuzzTarget>> targets;
    for (const std::string& name : FuzzTargets::Names()) {
        targets.push_back(FuzzTargets::Make(name, corpus, scratch));
    }
    FuzzCampaign campaign(std::move(targets));
    const FuzzCampaign::Outcome outcome = campaign.Run(limits);
    std::cout << "fuzz: seed " << limits.seed << ", " << outcome.runs << " inputs, "
              << (outcome.failed ? "FAILED" : "no crash") << "\n";
    return outcome.failed ? 1 : 0;
}
