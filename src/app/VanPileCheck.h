#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

// The part of `content check` that knows the supply vans: a van fills its pile until the pile
// takes no more, so a pile without a capacity (anything but a FixedPositionProductContainer)
// would be filled for ever. Such a van, or one without a pile, is refused.
class VanPileCheck {
public:
    static std::vector<engine::ContentProblem> Check(const std::filesystem::path& contentRoot,
                                                     const engine::TypeRegistry& registry);
    // The faults of one map already built in `world`; `file` names the map in the lines.
    static std::vector<engine::ContentProblem> CheckMap(engine::World& world,
                                                        const std::string& file);
};
