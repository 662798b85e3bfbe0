/*
 * Builds a whole content folder in a private world and gathers its faults into one list. Creating
 * the library already loads the assets; templates and scenes follow, and only then are ids and
 * required fields examined, because both are read from what the builds left behind. Run prints
 * that list and returns its length.
 */
#include "platform/content/ContentChecker.h"

#include <map>
#include <ostream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"

namespace engine {

namespace {

void ReportSharedIds(const std::vector<UniqueIdUse>& uses, std::vector<ContentProblem>& problems) {
    std::map<std::string, const UniqueIdUse*> firstUse;
    for (const UniqueIdUse& use : uses) {
        // emplace keeps the earlier entry when the id is known, so an id used three times gives
        // two problems, both pointing at the first use.
        const auto [first, isFirst] = firstUse.emplace(use.id, &use);
        if (!isFirst) {
            problems.push_back({use.file, use.objectPath, use.field,
                                "duplicate unique id " + use.id + " (also at " +
                                    first->second->file + ": " + first->second->objectPath + ": " +
                                    first->second->field + ")"});
        }
    }
}

}  // namespace

std::vector<ContentProblem> ContentChecker::Check(const std::filesystem::path& contentRoot,
                                                  const TypeRegistry& registry) {
    // Declared before the library, whose destructor still reaches into this world to remove its
    // listener.
    World world;
    ContentLibrary library(contentRoot, registry, world, nullptr);
    library.LoadAllTemplates();
    for (const std::string& scene : library.SceneNames()) {
        library.BuildScene(world, scene);
    }
    std::vector<ContentProblem> problems = library.Problems();
    ReportSharedIds(library.UniqueIdUses(), problems);
    const std::vector<ContentProblem> missing = library.MissingRequiredFields();
    problems.insert(problems.end(), missing.begin(), missing.end());
    return problems;
}

int ContentChecker::Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry,
                        std::ostream& out) {
    const std::vector<ContentProblem> problems = Check(contentRoot, registry);
    for (const ContentProblem& problem : problems) {
        out << problem.Text() << '\n';
    }
    return static_cast<int>(problems.size());
}

}  // namespace engine
