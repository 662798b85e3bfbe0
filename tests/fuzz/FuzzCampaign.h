#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fuzz/FuzzTarget.h"

// Feeds the targets: first every kept input as it is, then mutated ones, target after target,
// until the runs or the time are used up or an input fails. The seed alone decides which
// inputs are fed, so a fixed seed and a number of runs give the same pass everywhere.
class FuzzCampaign {
public:
    struct Limits {
        std::uint64_t seed = 1;
        std::optional<std::uint64_t> runs;
        std::optional<std::chrono::seconds> time;
    };
    struct Outcome {
        std::uint64_t runs = 0;
        bool failed = false;
    };

    explicit FuzzCampaign(std::vector<std::unique_ptr<FuzzTarget>> targets);

    Outcome Run(const Limits& limits);

private:
    // False when the input failed (a crash never returns).
    bool Feed(FuzzTarget& target, const CorpusEntry& base, const std::string& input);

    std::vector<std::unique_ptr<FuzzTarget>> targets;
};
