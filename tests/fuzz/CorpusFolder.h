#pragma once

#include <filesystem>
#include <vector>

#include "fuzz/FuzzTarget.h"

// A kept corpus on disk: every file below a folder, by its path below it, in path order.
class CorpusFolder {
public:
    // Throws when the folder holds no file.
    static std::vector<CorpusEntry> Read(const std::filesystem::path& folder);
};
