/*
 * Compares two snapshots of a folder tree, keyed by path, and keeps the newer one.
 */
#include "app/ContentWatcher.h"

ContentWatcher::ContentWatcher(std::filesystem::path root) : root(std::move(root)), seen(Look()) {}

bool ContentWatcher::Changed() {
    std::map<std::string, Stamp> now = Look();
    const bool changed = now != seen;
    // The new look is kept, so one edit is reported once.
    seen = std::move(now);
    return changed;
}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Look() const {
    std::map<std::string, Stamp> stamps;
    std::error_code failed;
    // An unreadable root gives an empty map instead of an exception, and a failed step ends the
    // walk with the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, failed);
         !failed && it != std::filesystem::recursive_directory_iterator() &&
         stamps.size() < MAX_FILES;
         it.increment(failed)) {
        std::error_code unreadable;
        if (!it->is_regular_file(unreadable)) {
            continue;
        }
        const std::uintmax_t size = it->file_size(unreadable);
        const auto written = it->last_write_time(unreadable);
        if (!unreadable) {
            stamps[it->path().string()] = Stamp{size, written};
        }
    }
    return stamps;
}
