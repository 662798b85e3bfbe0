#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

// The part of `content check` that knows the staff: a worker that cannot place its goods
// throws them into a recycle bin and has no other way back to work, so every map with workers
// needs a bin the map's MartManager lists, shown no later than the first worker. An object
// shows once every buy zone on its way is bought: the zone that reveals the locked feature it
// stands in, and that zone's prerequisites, all the way down.
class StaffBinCheck {
public:
    static std::vector<engine::ContentProblem> Check(const std::filesystem::path& contentRoot,
                                                     const engine::TypeRegistry& registry);
    // The faults of one map already built in `world`; `file` names the map in the lines.
    static std::vector<engine::ContentProblem> CheckMap(engine::World& world,
                                                        const std::string& file);
};
