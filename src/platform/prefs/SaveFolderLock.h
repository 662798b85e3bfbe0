#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An exclusive hold on a save folder for as long as one copy of the game runs in it, so that a
// second copy started on the same folder cannot overwrite the first one's progress with its
// own. The hold is flock(2) on DIR/cornermart.lock, which also carries the holder's process id
// for the message the second copy gives. The kernel lets go when the process ends however it
// ends, so a killed game never leaves a folder locked; the file itself stays in the folder.
class SaveFolderLock {
public:
    static constexpr const char* FILE_NAME = "cornermart.lock";

    struct Attempt {
        std::unique_ptr<SaveFolderLock> lock;  // empty when the folder could not be locked
        // Another copy holds it; otherwise the lock file could not be made (a read-only
        // folder), and the save itself will say what that means.
        bool heldElsewhere = false;
        std::string problem;  // one line, naming the folder and the holder's process
    };

    // Creates the folder when it is missing.
    static Attempt Acquire(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    explicit SaveFolderLock(int descriptor) : descriptor(descriptor) {}

    int descriptor;
};

}  // namespace engine
