#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

// Every reader of outside input the fuzzers feed, each with its kept corpus in a folder of
// `corpus` named after the target. The content target writes into `scratch`.
class FuzzTargets {
public:
    static std::vector<std::string> Names();
    // Throws for a name that is not a target.
    static std::unique_ptr<FuzzTarget> Make(const std::string& name,
                                            const std::filesystem::path& corpus,
                                            const std::filesystem::path& scratch);
};
