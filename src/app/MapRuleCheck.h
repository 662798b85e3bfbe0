#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

// Runs a game rule of `content check` over every map: each scene is built in a world of its
// own and handed to the rule with the file that names it in the lines.
class MapRuleCheck {
public:
    using MapRule =
        std::function<std::vector<engine::ContentProblem>(engine::World&, const std::string&)>;

    static std::vector<engine::ContentProblem> EveryMap(const std::filesystem::path& contentRoot,
                                                        const engine::TypeRegistry& registry,
                                                        const MapRule& rule);
};
