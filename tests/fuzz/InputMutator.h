#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

// Changes a kept input the way damaged and hostile input differs from good input: flipped
// bits, cut and repeated stretches, a splice of another input, and the tokens readers
// stumble on (numbers beyond a double's range, deep nesting, many members, NUL bytes, line
// breaks, long lines). The same seed gives the same inputs on every machine: only the
// engine's raw output is used, never a library distribution.
class InputMutator {
public:
    // No mutated input grows beyond this: above the console's line limit, yet quick to read.
    static constexpr std::size_t MAX_INPUT_BYTES = 2 * 1024 * 1024;

    explicit InputMutator(std::uint64_t seed) : random(seed) {}

    std::string Mutate(const std::string& input, const std::vector<CorpusEntry>& corpus);

private:
    std::size_t Below(std::size_t bound);
    std::string Token();
    void MutateOnce(std::string& text, const std::vector<CorpusEntry>& corpus);

    std::mt19937_64 random;
};
