#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/core/Reflection.h"

namespace engine {

class ContentLibrary;
class GameObject;
class TypeRegistry;

// `cornermart content assign-ids`: gives a fresh unique id to every unique-id field that a
// scene or template file leaves missing or empty, and to every one that a prefab instance
// would otherwise share with its prefab (written as an override of that instance). Ids that
// are there are never changed: saves are keyed by them. Files keep their member order and
// are rewritten (ContentDocument::Format) only when something was added.
class ContentIdAssigner {
public:
    // Prints one line per id given ("scenes/Map 0.json: Spot: DataIdentifier.UniqueID:
    // assigned 3f...") and one per file that could not be read or written; returns the number
    // of those failures.
    static int Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry,
                   std::ostream& out);

private:
    ContentIdAssigner(std::string file, const TypeRegistry& registry, ContentLibrary& library,
                      std::ostream& out);

    void VisitObject(Json& object, const std::string& parentPath);
    void VisitComponents(Json& components, const std::string& objectPath);
    void VisitInstance(Json& instance, const GameObject& original, const std::string& instancePath);
    void VisitCopiedObject(const GameObject& object, const std::string& pathInPrefab,
                           const std::string& instancePath, Json& overrides);
    void Assign(Json& slot, const std::string& objectPath, const std::string& field);

    std::string file;
    const TypeRegistry& registry;
    ContentLibrary& library;
    std::ostream& out;
    int assigned = 0;
};

}  // namespace engine
