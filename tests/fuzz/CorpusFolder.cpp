/*
 * Loads every regular file below a folder into memory, byte for byte, as a sorted list of entries.
 */
#include "fuzz/CorpusFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<CorpusEntry> CorpusFolder::Read(const std::filesystem::path& folder) {
    std::vector<CorpusEntry> entries;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and ends in the error below.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!file.is_regular_file()) {
            continue;
        }
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        entries.push_back({file.path().lexically_relative(folder).generic_string(), text.str()});
    }
    if (entries.empty()) {
        throw std::runtime_error("no corpus in " + folder.string());
    }
    // Directory iteration has no fixed order; sorting makes runs repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const CorpusEntry& a, const CorpusEntry& b) { return a.name < b.name; });
    return entries;
}
