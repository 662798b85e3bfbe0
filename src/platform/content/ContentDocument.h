#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/BoundedJsonParser.h"
#include "platform/core/Reflection.h"

namespace engine {

// The JSON text of one content file. Stricter than the JSON grammar: a member name given
// twice in one object is an error, because the parser would silently keep only the last one
// and a designer's edit would vanish; and nesting and members per object are bounded.
class ContentDocument {
public:
    // No content file comes near these: a 64-level object tree nests about 130 deep.
    static constexpr JsonLimits CONTENT_LIMITS{256, 1024};
    // A larger file is refused unread (the largest scene is tens of kilobytes).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024 * 1024;

    // The parsed text, or nothing with `error` saying what is wrong and where
    // ("bad JSON at line 3, column 7: syntax error while parsing object ...").
    static std::optional<Json> Parse(std::string_view text, std::string& error);
    static std::optional<Json> Parse(std::string_view text, const JsonLimits& limits,
                                     std::string& error);
    static std::optional<Json> Load(const std::filesystem::path& file, std::string& error);
    // The text content tools write: 2-space indentation, one member or element per line,
    // except that a list of plain values stays on one line ("position": [0, 0.3, 0]), as a
    // designer writes vectors and colours.
    static std::string Format(const Json& json);
};

}  // namespace engine
