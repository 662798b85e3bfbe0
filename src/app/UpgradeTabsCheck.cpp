/*
 * Compares the number of tabs on the upgrade screen's template with the number of lists in each
 * upgrade asset, and turns every mismatch into a content problem. The tab count is read once and
 * holds for all assets; the wording of a fault comes from a function that needs no content loaded.
 */
#include "app/UpgradeTabsCheck.h"

#include <string>

#include <fmt/format.h>

#include "data/MapUpgradeDatas.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progression/UpgradeGUI.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ASSET_FOLDER = "assets";

}  // namespace

std::vector<engine::ContentProblem> UpgradeTabsCheck::Check(const fs::path& contentRoot,
                                                            const engine::TypeRegistry& registry) {
    // Declared before the library, which is handed a reference to it, so it is destroyed after the
    // library.
    engine::World world;
    // Faults of the files themselves are the general check's to report.
    engine::ContentLibrary library(contentRoot, registry, world, nullptr);
    const engine::GameObject* screen = library.FindTemplate(SCREEN);
    const UpgradeGUI* upgrades = screen ? screen->GetComponent<UpgradeGUI>() : nullptr;
    // Without the screen there is no tab count to compare with, so nothing is reported here.
    if (!upgrades) {
        return {};
    }
    const int tabCount = static_cast<int>(upgrades->Tabs().size());
    std::vector<engine::ContentProblem> problems;
    for (const std::string& path : library.AssetPaths()) {
        // Other kinds of asset, and one that could not be found, give null and are skipped.
        const auto* lists = dynamic_cast<const MapUpgradeDatas*>(library.FindAsset(path));
        if (!lists) {
            continue;
        }
        if (std::string why = WhyNotMatching(*lists, tabCount); !why.empty()) {
            problems.push_back({std::string(ASSET_FOLDER) + "/" + path + ".json", "-",
                                "MapUpgradeDatas.Datas", std::move(why)});
        }
    }
    return problems;
}

std::string UpgradeTabsCheck::WhyNotMatching(const MapUpgradeDatas& lists, int tabCount) {
    const int listCount = static_cast<int>(lists.Datas().size());
    // Tabs count from 0, so the list count is also the index of the first tab left without one: 3
    // lists for 5 tabs name tab 3.
    if (listCount < tabCount) {
        return fmt::format(
            "{} upgrade lists for the {} tabs of {}: tab {} and after would show no upgrades",
            listCount, tabCount, SCREEN, listCount);
    }
    if (listCount > tabCount) {
        return fmt::format(
            "{} upgrade lists for the {} tabs of {}: list {} and after are on no tab, so their "
            "upgrades can never be bought",
            listCount, tabCount, SCREEN, tabCount);
    }
    return {};
}
