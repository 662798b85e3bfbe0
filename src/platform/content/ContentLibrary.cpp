/*
 * Indexes the files of a content folder, loads the assets at once, and builds templates and scenes
 * in one world when they are asked for. The constructor lists the files before it loads assets,
 * since an asset may refer to a template. Reading one template can require another, so each entry
 * carries a state and the paths being read form a stack. Content faults are collected through
 * Report and do not stop the rest from loading. The builds also leave behind the ids, roots and
 * instanced templates that the later checks read.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/content/ContentDocument.h"
#include "platform/content/ContentReadContext.h"
#include "platform/content/ObjectTreeBuilder.h"
#include "platform/core/AssetType.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace engine {

namespace {

constexpr const char* JSON_EXTENSION = ".json";

// The .json files below `folder` in path order, so loading and its messages never depend on
// the order the file system lists them in.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder, bool recursive) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that is missing gives an empty list and no fault, so content may do without any of
    // the subfolders.
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    auto collect = [&files](const std::filesystem::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == JSON_EXTENSION) {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            collect(entry);
        }
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            collect(entry);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string MissingMessage(const TypeInfo& type) {
    return "missing: a " + type.Name() + " cannot work without it";
}

// Walks the object and everything below it. `file` stays the same all the way down: a fault inside
// a prefab instance is reported against the file whose tree holds the instance.
void ReportMissingFields(const GameObject& object, const std::string& file,
                         std::vector<ContentProblem>& problems) {
    for (const auto& component : object.Components()) {
        const ComponentType& type = component->Type();
        for (const FieldInfo* field : type.MissingFields(type.Self(component.get()))) {
            problems.push_back(
                {file, object.Path(), type.Name() + "." + field->name, MissingMessage(type)});
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        ReportMissingFields(child->GetGameObject(), file, problems);
    }
}

// "products/apple" for assets/products/apple.json below `folder`.
std::string PathWithoutExtension(const std::filesystem::path& file,
                                 const std::filesystem::path& folder) {
    // Only the last extension goes: "shop/shelf.v2.json" becomes "shop/shelf.v2". generic_string
    // writes forward slashes on every platform, so the result can serve as a look-up key.
    std::filesystem::path relative = file.lexically_relative(folder);
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace

void ContentLibrary::LogProblem(const ContentProblem& problem) {
    Debug::LogError("[Content] " + problem.Text());
}

ContentLibrary::ContentLibrary(std::filesystem::path contentRoot, const TypeRegistry& registry,
                               World& world, ProblemSink sink)
    : root(std::move(contentRoot)), registry(registry), world(world), sink(std::move(sink)) {
    std::error_code error;
    // Construction goes on after this fault; the steps below find no files and leave an empty
    // library.
    if (!std::filesystem::is_directory(root, error)) {
        Report({root.string(), "-", "-", "there is no content folder here"});
    }
    FindFiles();
    LoadAssets();
    // The listener captures `this` and is registered under it, so the destructor must remove it.
    // The world therefore has to outlive the library.
    world.Scenes().sceneLoaded.AddListener(this, [this](const Scene&) { KeepSurvivors(); });
}

ContentLibrary::~ContentLibrary() {
    world.Scenes().sceneLoaded.RemoveListener(this);
}

// The list is filled whether or not there is a sink. ContentChecker passes none and reads the list
// afterwards.
void ContentLibrary::Report(const ContentProblem& problem) {
    problems.push_back(problem);
    if (sink) {
        sink(problem);
    }
}

std::string ContentLibrary::Relative(const std::filesystem::path& file) const {
    return file.lexically_relative(root).generic_string();
}

// Only records where the files are; nothing is opened here. Template keys keep their top folder,
// as in "prefabs/shop/shelf", so a prefab and a gui template of the same name stay apart. Scenes
// are keyed by the bare file name, which is unique because subfolders of "scenes" are not
// searched.
void ContentLibrary::FindFiles() {
    for (const char* folder : {"prefabs", "gui"}) {
        for (const auto& file : JsonFiles(root / folder, true)) {
            templates[std::string(folder) + "/" + PathWithoutExtension(file, root / folder)].file =
                file;
        }
    }
    for (const auto& file : JsonFiles(root / "scenes", false)) {
        scenes[file.stem().string()] = file;
    }
}

// Every asset exists before any is read, so assets may name each other in any order; their
// references to templates settle last, when every asset is complete.
void ContentLibrary::LoadAssets() {
    for (const auto& file : JsonFiles(root / "assets", true)) {
        CreateAsset(file);
    }
    // The readers outlive the first loop because ResolveReferences has to be called on the same
    // reader that read the asset's fields.
    std::vector<std::unique_ptr<ContentReadContext>> readers;
    ContentLookup& lookup = *this;
    for (auto& [path, loaded] : assets) {
        auto reader = std::make_unique<ContentReadContext>(
            loaded.file, lookup, [this](const ContentProblem& problem) { Report(problem); });
        reader->PushPath(loaded.type->Name());
        loaded.type->ReadFields(loaded.fields, loaded.type->Self(loaded.asset.get()), *reader);
        reader->PopPath();
        // The JSON is needed for this one reading only, so it is dropped here and not held for the
        // library's lifetime.
        loaded.fields = Json();
        readers.push_back(std::move(reader));
    }
    for (const auto& reader : readers) {
        reader->ResolveReferences();
    }
}

// Each fault is reported and leaves the asset out of the map. An entry in `assets` therefore has
// both an asset and a known type, which LoadAssets and MissingRequiredFields rely on when they use
// them untested.
void ContentLibrary::CreateAsset(const std::filesystem::path& file) {
    const std::string label = Relative(file);
    std::string error;
    std::optional<Json> document = ContentDocument::Load(file, error);
    if (!document) {
        Report({label, "-", "-", error});
        return;
    }
    if (!document->is_object()) {
        Report({label, "-", "-", "expected an object {\"type\": \"<asset type>\", ...}"});
        return;
    }
    const auto typeName = document->find("type");
    if (typeName == document->end() || !typeName->is_string()) {
        Report({label, "-", "type",
                typeName == document->end() ? "missing" : "expected an asset type name"});
        return;
    }
    const AssetType* type = registry.FindAsset(typeName->get<std::string>());
    if (!type) {
        Report({label, "-", "type", "unknown asset type '" + typeName->get<std::string>() + "'"});
        return;
    }
    const std::string path = PathWithoutExtension(file, root / "assets");
    std::unique_ptr<Asset> asset = type->Create();
    asset->SetPath(path);
    // "type" chose the class and is not one of its fields, so it goes before the rest is kept for
    // ReadFields. Erasing it invalidates `typeName`, which must not be used from here on.
    document->erase("type");
    // Two names are kept: for "assets/products/apple.json" the key is "products/apple", and the
    // label with folder and extension is what messages show.
    assets[path] = LoadedAsset{std::move(asset), type, label, std::move(*document)};
}

Asset* ContentLibrary::FindAsset(std::string_view path) {
    const auto found = assets.find(path);
    return found == assets.end() ? nullptr : found->second.asset.get();
}

// Takes the route for references, so an unread template is built on this call; an unknown path or
// a failed build gives null without a reason.
GameObject* ContentLibrary::FindTemplate(std::string_view path) {
    return TemplateToReference(path);
}

std::vector<std::string> ContentLibrary::TemplatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : templates) {
        paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> ContentLibrary::AssetPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : assets) {
        paths.push_back(path);
    }
    return paths;
}

void ContentLibrary::LoadAllTemplates() {
    for (auto& [path, entry] : templates) {
        // Tested for each entry, because reading an earlier template may already have read this
        // one. Reading adds no entries to the map, so the loop stays valid.
        if (entry.state == Template::State::Unread) {
            ReadTemplate(path, entry);
        }
    }
}

void ContentLibrary::ReadTemplate(const std::string& path, Template& entry) {
    // Set before the build starts, so that a request for the same path made during the build is
    // recognised as a cycle.
    entry.state = Template::State::Reading;
    readingTemplates.push_back(path);
    const std::string label = Relative(entry.file);
    std::string error;
    if (std::optional<Json> document = ContentDocument::Load(entry.file, error)) {
        ObjectTreeBuilder builder(world, registry, *this, label,
                                  [this](const ContentProblem& problem) { Report(problem); });
        // The root comes through a callback, so it can be stored while the state is still Reading,
        // when TemplateToReference may already be asked for it.
        builder.BuildTemplate(*document, [&entry](GameObject& made) { entry.root = &made; });
        uniqueIdsByFile[label] = builder.UniqueIdUses();
        instancedTemplates.insert(builder.InstancedTemplates().begin(),
                                  builder.InstancedTemplates().end());
    } else {
        Report({label, "-", "-", error});
    }
    readingTemplates.pop_back();
    // Also reached after a failure: a broken file is loaded and reported once, and later requests
    // find a null root.
    entry.state = Template::State::Read;
}

// Copying needs a finished template, so one that is still being read is refused here. Whenever the
// result is null, `problem` says why.
GameObject* ContentLibrary::TemplateToInstantiate(std::string_view path, std::string& problem) {
    const auto found = templates.find(path);
    if (found == templates.end()) {
        problem =
            "no template '" + std::string(path) + "' (looked for " + std::string(path) + ".json)";
        return nullptr;
    }
    Template& entry = found->second;
    if (entry.state == Template::State::Reading) {
        // The stack may begin with templates outside the cycle. With a, b and c being read and c
        // asking for b, the search starts at b and the text is "b -> c -> b".
        const auto start = std::find(readingTemplates.begin(), readingTemplates.end(), path);
        problem = "prefab cycle: ";
        for (auto link = start; link != readingTemplates.end(); ++link) {
            problem += *link + " -> ";
        }
        problem += std::string(path);
        return nullptr;
    }
    if (entry.state == Template::State::Unread) {
        ReadTemplate(found->first, entry);
    }
    if (!entry.root) {
        problem = "template '" + std::string(path) + "' could not be built";
    }
    return entry.root.Get();
}

// Unlike TemplateToInstantiate, this accepts a template that is still being read and returns the
// root stored so far, or null if there is none yet. A reference copies nothing, so templates may
// refer to each other in a circle.
GameObject* ContentLibrary::TemplateToReference(std::string_view path) {
    const auto found = templates.find(path);
    if (found == templates.end()) {
        return nullptr;
    }
    if (found->second.state == Template::State::Unread) {
        ReadTemplate(found->first, found->second);
    }
    return found->second.root.Get();
}

bool ContentLibrary::HasScene(const std::string& name) const {
    return scenes.contains(name);
}

std::vector<std::string> ContentLibrary::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : scenes) {
        names.push_back(name);
    }
    return names;
}

void ContentLibrary::BuildScene(World& target, const std::string& name) {
    // A wrong world is a mistake in the calling code, so it throws; a missing or broken scene is a
    // content fault and is only reported.
    if (&target != &world) {
        throw std::logic_error(
            "ContentLibrary::BuildScene: the scene must be built in the world "
            "the library was made for, where its templates live");
    }
    const auto found = scenes.find(name);
    if (found == scenes.end()) {
        Report({"scenes/" + name + JSON_EXTENSION, "-", "-", "there is no such scene"});
        return;
    }
    const std::string label = Relative(found->second);
    std::string error;
    std::optional<Json> document = ContentDocument::Load(found->second, error);
    if (!document) {
        Report({label, "-", "-", error});
        return;
    }
    ObjectTreeBuilder builder(world, registry, *this, label,
                              [this](const ContentProblem& problem) { Report(problem); });
    // Building the same scene again appends to this list, whereas the id uses below are replaced.
    // A rebuilt scene thus does not report its own ids as duplicates.
    std::vector<Ref<GameObject>>& roots = sceneRootsByFile[label];
    for (GameObject* made : builder.BuildScene(*document)) {
        roots.emplace_back(made);
    }
    uniqueIdsByFile[label] = builder.UniqueIdUses();
    instancedTemplates.insert(builder.InstancedTemplates().begin(),
                              builder.InstancedTemplates().end());
    // Only queued here; KeepSurvivors handles them when the world announces the loaded scene.
    for (GameObject* survivor : builder.SurvivingRoots()) {
        survivorsToKeep.emplace_back(survivor);
    }
}

// Marked once the loader has woken the scene: a root moved to the persistent scene before
// that would be skipped by the loader's activation of the new scene.
void ContentLibrary::KeepSurvivors() {
    for (const Ref<GameObject>& survivor : survivorsToKeep) {
        if (survivor) {
            world.DontDestroyOnLoad(*survivor);
        }
    }
    // Emptied so that the next scene load does not mark the same objects again.
    survivorsToKeep.clear();
}

std::vector<std::string> ContentLibrary::ProblemLines() const {
    std::vector<std::string> lines;
    for (const ContentProblem& problem : problems) {
        lines.push_back(problem.Text());
    }
    return lines;
}

std::vector<ContentProblem> ContentLibrary::MissingRequiredFields() const {
    // This local list hides the member of the same name: the findings go to the caller and are
    // neither recorded in the library nor sent to the sink.
    std::vector<ContentProblem> problems;
    for (const auto& [path, loaded] : assets) {
        const AssetType& type = *loaded.type;
        for (const FieldInfo* field : type.MissingFields(type.Self(loaded.asset.get()))) {
            problems.push_back(
                {loaded.file, "-", type.Name() + "." + field->name, MissingMessage(type)});
        }
    }
    for (const auto& [path, entry] : templates) {
        // A template used as a prefab may leave a required field for its instances to fill, so it
        // is not judged by itself. Its instances are examined as part of the trees that contain
        // them.
        if (entry.root && !instancedTemplates.contains(path)) {
            ReportMissingFields(*entry.root, Relative(entry.file), problems);
        }
    }
    for (const auto& [file, roots] : sceneRootsByFile) {
        for (const Ref<GameObject>& root : roots) {
            // A root from an earlier build may be gone by now, so empty references are passed
            // over.
            if (root) {
                ReportMissingFields(*root, file, problems);
            }
        }
    }
    return problems;
}

// Joins the uses file by file into a new list. A file that could not be loaded contributes
// nothing.
std::vector<UniqueIdUse> ContentLibrary::UniqueIdUses() const {
    std::vector<UniqueIdUse> uses;
    for (const auto& [file, fileUses] : uniqueIdsByFile) {
        uses.insert(uses.end(), fileUses.begin(), fileUses.end());
    }
    return uses;
}

}  // namespace engine
