#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

class MapUpgradeDatas;

// The part of `content check` that holds the upgrade screen and the maps' upgrade lists
// together: the screen's tab i shows list i of the current map. A tab without a list would
// show nothing, and a list without a tab sells upgrades nobody can reach, whose levels still
// count towards the map's progress.
class UpgradeTabsCheck {
public:
    static constexpr const char* SCREEN = "gui/UpgradesGUI";

    static std::vector<engine::ContentProblem> Check(const std::filesystem::path& contentRoot,
                                                     const engine::TypeRegistry& registry);
    // What is wrong with a map's lists for a screen of `tabCount` tabs; empty when they match.
    static std::string WhyNotMatching(const MapUpgradeDatas& lists, int tabCount);
};
