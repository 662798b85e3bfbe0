#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// Notices edits under a content folder: every file's size and modification time, compared
// with the last look. Looking costs one directory walk, so the game looks a few times a second.
class ContentWatcher {
public:
    // A content folder of more files than this is not ours; the walk stops there.
    static constexpr std::size_t MAX_FILES = 20000;

    explicit ContentWatcher(std::filesystem::path root);

    // Whether a file was added, removed or written since the last call (or since made).
    bool Changed();

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Look() const;

    std::filesystem::path root;
    std::map<std::string, Stamp> seen;
};
