#pragma once

#include <string>
#include <vector>

// Runs the game's executable with arguments and collects what it printed, for tests of the
// command line as a person or CI uses it.
struct ChildResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ChildResult RunGame(const std::vector<std::string>& arguments, const std::string& input = {});
