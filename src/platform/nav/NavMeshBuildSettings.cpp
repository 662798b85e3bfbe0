/*
 * Checks the bake settings in a fixed order and describes the first one outside its limits, so
 * several bad values come to light one at a time. NavMeshWorld calls it before each bake and goes
 * on only when the text is empty.
 */
#include "platform/nav/NavMeshBuildSettings.h"

#include <fmt/format.h>

namespace engine {

std::string NavMeshBuildSettings::Problem() const {
    // The generic parameter lets one formatter print both float and int fields.
    const auto outside = [](const char* field, auto value, const char* limit) {
        return fmt::format("NavMeshBuildSettings.{} is {}, but must be {}", field, value, limit);
    };
    // Negated comparisons also catch NaN.
    if (!(agentRadius >= 0.0f)) {
        return outside("agentRadius", agentRadius, ">= 0");
    }
    if (!(agentHeight > 0.0f)) {
        return outside("agentHeight", agentHeight, "> 0");
    }
    if (!(agentMaxClimb >= 0.0f)) {
        return outside("agentMaxClimb", agentMaxClimb, ">= 0");
    }
    // For NaN both comparisons are false and the negation reports it, whereas `< 0 || >= 90` would
    // let it pass.
    if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f)) {
        return outside("agentMaxSlope", agentMaxSlope, "in [0, 90)");
    }
    if (!(cellSize > 0.0f)) {
        return outside("cellSize", cellSize, "> 0");
    }
    if (!(cellHeight > 0.0f)) {
        return outside("cellHeight", cellHeight, "> 0");
    }
    // Integers have no NaN, so plain comparisons are enough.
    if (tileSize < 16 || tileSize > 255) {
        return outside("tileSize", tileSize, "in [16, 255]");
    }
    if (maxObstacles < 1) {
        return outside("maxObstacles", maxObstacles, ">= 1");
    }
    if (maxAgents < 1) {
        return outside("maxAgents", maxAgents, ">= 1");
    }
    if (!(maxAgentRadius > 0.0f)) {
        return outside("maxAgentRadius", maxAgentRadius, "> 0");
    }
    if (!(placementDistance > 0.0f)) {
        return outside("placementDistance", placementDistance, "> 0");
    }
    return {};
}

}  // namespace engine
