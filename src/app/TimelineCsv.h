#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulationRun.h"

// Reads an autoplay timeline (CSV with a header line) by its column names, so a column added
// later does not move the others.
class TimelineCsv {
public:
    // The rows, or nothing with `error` naming the file, line and what was wrong.
    static std::optional<std::vector<TimelineSample>> Read(const std::filesystem::path& file,
                                                           std::string& error);
    // Complete rows written so far: how far a run that is still playing has come.
    static int CountRows(const std::filesystem::path& file);
};
