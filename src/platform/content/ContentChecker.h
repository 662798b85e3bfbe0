#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace engine {

class TypeRegistry;

// `cornermart content check`: loads all content with the game's own loader, in a world of
// its own, and lists every fault, including unique ids that two places share (save keys
// carry no map index, so ids must be unique across all scenes and templates).
class ContentChecker {
public:
    // Prints one line per fault, "file: object path: field: problem"; returns how many.
    static int Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry,
                   std::ostream& out);
    static std::vector<ContentProblem> Check(const std::filesystem::path& contentRoot,
                                             const TypeRegistry& registry);
};

}  // namespace engine
