/*
 * Takes an exclusive flock on a file inside the save folder and keeps it for as long as the
 * returned object lives. Acquire opens the file and tries the lock without waiting, then either
 * writes its own process id into the file or reads the holder's id from it for the message. The
 * open descriptor is the hold itself: it passes into the SaveFolderLock, whose destructor closes
 * it and so lets the lock go.
 */
#include "platform/prefs/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// What the holder wrote: its process id, or empty when it has not written it yet.
std::string HolderOf(int descriptor) {
    char text[32] = {};
    const ssize_t got = pread(descriptor, text, sizeof text - 1, 0);
    std::string_view holder(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.remove_suffix(1);
    }
    return std::string(holder);
}

// The old text is cut off before writing, because a shorter id would leave digits behind: "812"
// written over "40211" would read as "812", a line break and "1".
void WriteHolder(int descriptor) {
    const std::string pid = std::to_string(getpid()) + "\n";
    // The id is for the message of a second copy only; the lock holds without it.
    if (ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(descriptor, pid.data(), pid.size(), 0);
    }
}

}  // namespace

SaveFolderLock::Attempt SaveFolderLock::Acquire(const std::filesystem::path& folder) {
    Attempt attempt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / FILE_NAME;
    // Opened without O_TRUNC, since at this point the file may still belong to another copy, whose
    // id must stay readable.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        attempt.problem = "cannot make the lock file " + file.string() + " (" +
                          std::strerror(errno) +
                          "), so the save folder cannot be kept from another copy of the game";
        return attempt;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, because the read and the close below can overwrite errno.
        const int cause = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        attempt.heldElsewhere = cause == EWOULDBLOCK;
        if (attempt.heldElsewhere) {
            attempt.problem = "the save folder " + folder.string() +
                              " is in use by another copy of the game (" +
                              (holder.empty() ? std::string("its process id is not written yet")
                                              : "process " + holder) +
                              "); quit that one first, or give this one another --save-dir";
        } else {
            attempt.problem = "cannot lock " + file.string() + " (" + std::strerror(cause) + ")";
        }
        return attempt;
    }
    WriteHolder(descriptor);
    attempt.lock.reset(new SaveFolderLock(descriptor));
    return attempt;
}

SaveFolderLock::~SaveFolderLock() {
    close(descriptor);
}

}  // namespace engine
