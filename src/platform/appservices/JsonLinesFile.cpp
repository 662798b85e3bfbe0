/*
 * Appends lines to a file, creating its folder when needed, and reports only the first failure.
 */
#include "platform/appservices/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "platform/core/Debug.h"

namespace engine {

bool JsonLinesFile::Append(const std::string& line) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line << '\n';
    file.close();
    // Checked after close, so the state covers opening, writing and the final flush; a full disk
    // may show only there.
    if (file) {
        return true;
    }
    if (!failureReported) {
        failureReported = true;
        Debug::LogError("Cannot append to " + path.string() +
                        (error ? ": " + error.message() : std::string()) +
                        "; its events of this run are lost");
    }
    return false;
}

}  // namespace engine
