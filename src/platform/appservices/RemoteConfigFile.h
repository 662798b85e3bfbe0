#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/content/BoundedJsonParser.h"

namespace engine {

// The file form of remote-configuration values: one JSON object whose members are the keys.
// A value that is a JSON string is the text itself; any other value (an object a designer
// writes inline, a number, a bool) stands for its compact JSON text. Used for the designer's
// file and for the client's cache of activated values, which holds strings only.
class RemoteConfigFile {
public:
    using Values = std::map<std::string, std::string>;

    // Far beyond a real configuration, which holds a few keys of a kilobyte or so.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_VALUE_BYTES = 64 * 1024;
    // The top object and an inline settings object are two levels.
    static constexpr JsonLimits LIMITS{16, 1024};

    // The values of the file, or nothing with `fault` saying what is wrong with it
    // ("is not JSON (bad JSON at line 2, column 5: ...)"); a missing file sets `missing`.
    static std::optional<Values> Read(const std::filesystem::path& file, std::string& fault,
                                      bool& missing);
    // Writes through a file beside it and a rename, so a write cut short leaves the old file
    // whole. False with `fault` set when it could not be written.
    static bool Write(const std::filesystem::path& file, const Values& values, std::string& fault);
};

}  // namespace engine
