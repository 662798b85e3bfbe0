/*
 * Feeds inputs one at a time and stops at the first that throws. Run chooses them and counts them,
 * the failing one included. Feed registers each with CrashReport before the target sees it, and
 * turns an exception into a saved file and a false result.
 */
#include "fuzz/FuzzCampaign.h"

#include <exception>

#include "fuzz/CrashReport.h"
#include "fuzz/InputMutator.h"

FuzzCampaign::FuzzCampaign(std::vector<std::unique_ptr<FuzzTarget>> targets)
    : targets(std::move(targets)) {}

FuzzCampaign::Outcome FuzzCampaign::Run(const Limits& limits) {
    Outcome outcome;
    for (const auto& target : targets) {
        for (const CorpusEntry& entry : target->Corpus()) {
            ++outcome.runs;
            if (!Feed(*target, entry, entry.text)) {
                outcome.failed = true;
                return outcome;
            }
        }
    }
    InputMutator mutator(limits.seed);
    const auto started = std::chrono::steady_clock::now();
    for (std::uint64_t mutated = 0;; ++mutated) {
        if (limits.runs && mutated >= *limits.runs) {
            break;
        }
        if (limits.time && std::chrono::steady_clock::now() - started >= *limits.time) {
            break;
        }
        // Targets take turns, and the entry moves on after a full round: with 7 targets, inputs 0
        // to 6 use entry 0 and 7 to 13 entry 1, wrapping within each corpus. Both sizes are
        // divisors, so neither may be zero.
        FuzzTarget& target = *targets[mutated % targets.size()];
        const std::vector<CorpusEntry>& corpus = target.Corpus();
        const CorpusEntry& base = corpus[(mutated / targets.size()) % corpus.size()];
        ++outcome.runs;
        // The mutated string is a temporary that lives until this condition is evaluated, which
        // covers the whole run as CrashReport::Feeding demands.
        if (!Feed(target, base, mutator.Mutate(base.text, corpus))) {
            outcome.failed = true;
            break;
        }
    }
    return outcome;
}

bool FuzzCampaign::Feed(FuzzTarget& target, const CorpusEntry& base, const std::string& input) {
    CrashReport::Feeding(target.Name(), input);
    try {
        target.Run(base, input);
        return true;
    } catch (const std::exception& failure) {
        CrashReport::Save(std::string("threw: ") + failure.what());
        return false;
    }
}
