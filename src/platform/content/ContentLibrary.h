#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentLookup.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/UniqueIdUse.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/ResourceSource.h"
#include "platform/core/SceneSource.h"

namespace engine {

class Asset;
class AssetType;
class GameObject;
class TypeRegistry;
class World;

// The game's content folder (format: docs/content-format.md):
//   assets/**.json   read when the library is made; an asset's path is its file path below
//                    assets/ without ".json" ("products/apple")
//   prefabs/**.json, gui/**.json   templates, built into the world as template objects the
//                    first time they are asked for ("prefabs/Shelf", "gui/LoadingGUI")
//   scenes/*.json    built on BuildScene; the scene's name is the file name ("Map 0")
// Faults are reported through the sink and kept in Problems(); the faulty part is skipped
// and everything else loads.
//
// It is the game's SceneSource (SceneLoader::SetSource) and ResourceSource
// (Resources::SetSource). It must not outlive its world: the templates live there, and it
// listens to the world's scene loads to keep the roots marked "dontDestroyOnLoad" once they
// are awake.
class ContentLibrary final : public SceneSource, public ResourceSource, private ContentLookup {
public:
    using ProblemSink = std::function<void(const ContentProblem&)>;
    // The game's sink: one error line in the log per problem.
    static void LogProblem(const ContentProblem& problem);

    ContentLibrary(std::filesystem::path contentRoot, const TypeRegistry& registry, World& world,
                   ProblemSink sink = LogProblem);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Null when there is no asset at that path.
    Asset* FindAsset(std::string_view path) override;
    template <class A>
    A* FindAsset(std::string_view path) {
        return dynamic_cast<A*>(FindAsset(path));
    }

    // The root object of a template ("prefabs/Shelf"), built on first use; null when there is
    // no such template. Copy it with World::Instantiate.
    GameObject* FindTemplate(std::string_view path) override;
    std::vector<std::string> TemplatePaths() const;
    // Every asset read, by the path content names it with ("catalog/map0_upgrades"), sorted.
    std::vector<std::string> AssetPaths() const;
    void LoadAllTemplates();

    bool HasScene(const std::string& name) const override;
    // Builds into `world`, which must be the library's own world.
    void BuildScene(World& world, const std::string& name) override;
    std::vector<std::string> SceneNames() const;

    const std::filesystem::path& Root() const { return root; }
    const std::vector<ContentProblem>& Problems() const { return problems; }
    std::vector<std::string> ProblemLines() const;
    // The unique ids given by every template and scene file read so far, by file path.
    std::vector<UniqueIdUse> UniqueIdUses() const;
    // Each required field left empty in the assets and in the files built so far. A template
    // that files make instances of is checked in those instances, where its empty fields are
    // filled by overrides; a template no file instances is checked as it is.
    std::vector<ContentProblem> MissingRequiredFields() const;

private:
    struct LoadedAsset {
        std::unique_ptr<Asset> asset;
        const AssetType* type;
        std::string file;
        Json fields;
    };
    struct Template {
        std::filesystem::path file;
        enum class State { Unread, Reading, Read } state = State::Unread;
        Ref<GameObject> root;
    };

    void Report(const ContentProblem& problem);
    std::string Relative(const std::filesystem::path& file) const;
    void FindFiles();
    void LoadAssets();
    void CreateAsset(const std::filesystem::path& file);
    void ReadTemplate(const std::string& path, Template& entry);
    void KeepSurvivors();

    GameObject* TemplateToInstantiate(std::string_view path, std::string& problem) override;
    GameObject* TemplateToReference(std::string_view path) override;

    std::filesystem::path root;
    const TypeRegistry& registry;
    World& world;
    ProblemSink sink;
    std::vector<ContentProblem> problems;

    std::map<std::string, LoadedAsset, std::less<>> assets;
    std::map<std::string, Template, std::less<>> templates;
    std::vector<std::string>
        readingTemplates;  // the chain of templates being built, outermost first
    std::map<std::string, std::filesystem::path, std::less<>> scenes;
    std::map<std::string, std::vector<UniqueIdUse>> uniqueIdsByFile;
    // The root objects each scene file made, and the templates any file instanced.
    std::map<std::string, std::vector<Ref<GameObject>>> sceneRootsByFile;
    std::set<std::string, std::less<>> instancedTemplates;
    std::vector<Ref<GameObject>> survivorsToKeep;
};

}  // namespace engine
