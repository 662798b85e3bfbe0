/*
 * Collects the scene names first, then builds one scene at a time and appends whatever the rule
 * returns for it to a single list, so problems come out in scene order.
 */
#include "app/MapRuleCheck.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"

std::vector<engine::ContentProblem> MapRuleCheck::EveryMap(const std::filesystem::path& contentRoot,
                                                           const engine::TypeRegistry& registry,
                                                           const MapRule& rule) {
    std::vector<std::string> scenes;
    {
        // Only needed to construct the library; the names are copied out as strings before both
        // are destroyed.
        engine::World world;
        scenes = engine::ContentLibrary(contentRoot, registry, world, nullptr).SceneNames();
    }
    std::vector<engine::ContentProblem> problems;
    for (const std::string& scene : scenes) {
        // Faults of the files themselves are the general check's to report.
        engine::World world;
        engine::ContentLibrary library(contentRoot, registry, world, nullptr);
        library.BuildScene(world, scene);
        for (engine::ContentProblem& problem : rule(world, "scenes/" + scene + ".json")) {
            problems.push_back(std::move(problem));
        }
    }
    return problems;
}
