/*
 * Walks the JSON of each template and scene file, fills the unique-id fields that lack a value,
 * and rewrites a file once it has gained an id. VisitObject sends a plain object to
 * VisitComponents and goes on to its children, but sends a prefab instance to VisitInstance, which
 * walks the prefab's built tree to find what the overrides must hold. New ids all pass through
 * Assign, whose counter tells Run whether to save. The library is shared by all files, the
 * assigner belongs to one.
 */
#include "platform/content/ContentIdAssigner.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

#include "platform/content/ContentDocument.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/UniqueIdFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// A missing member, null and "" count as lacking. A value of another type, such as the number 7,
// counts as present and is left as it is.
bool LacksId(const Json& container, const std::string& field) {
    const auto found = container.find(field);
    return found == container.end() || found->is_null() ||
           (found->is_string() && found->get_ref<const std::string&>().empty());
}

// An empty name (the root of a prefab instance's overrides) stands for the parent itself.
std::string Below(const std::string& parent, const std::string& name) {
    // "Shop" and "Shelf" give "Shop/Shelf"; with an empty parent the result is "Shelf", without a
    // leading slash.
    if (name.empty()) {
        return parent;
    }
    return parent.empty() ? name : parent + "/" + name;
}

// Through a file beside the original, so an interrupted write never leaves half a scene.
bool WriteFile(const std::filesystem::path& file, const Json& document) {
    const std::filesystem::path written = file.string() + ".assign-ids";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file. The explicit flush brings a failed write to light while the original is still
        // untouched.
        std::ofstream stream(written, std::ios::binary | std::ios::trunc);
        stream << ContentDocument::Format(document);
        if (!stream.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(written, file, error);
    return !error;
}

}  // namespace

ContentIdAssigner::ContentIdAssigner(std::string file, const TypeRegistry& registry,
                                     ContentLibrary& library, std::ostream& out)
    : file(std::move(file)), registry(registry), library(library), out(out) {}

int ContentIdAssigner::Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry,
                           std::ostream& out) {
    World world;
    // Only the shape of the prefabs is needed here; `content check` reports their faults.
    ContentLibrary library(contentRoot, registry, world, nullptr);
    std::vector<std::string> files;
    for (const std::string& path : library.TemplatePaths()) {
        files.push_back(path + ".json");
    }
    for (const std::string& scene : library.SceneNames()) {
        files.push_back("scenes/" + scene + ".json");
    }
    int failures = 0;
    for (const std::string& label : files) {
        const std::filesystem::path path = contentRoot / label;
        std::string error;
        std::optional<Json> document = ContentDocument::Load(path, error);
        if (!document || !document->is_object()) {
            out << label << ": -: -: " << (document ? "expected an object" : error)
                << " (left unchanged)\n";
            ++failures;
            continue;
        }
        // A new assigner per file starts `assigned` at 0, so ids given in one file never cause
        // another to be rewritten.
        ContentIdAssigner assigner(label, registry, library, out);
        if (auto objects = document->find("objects");
            objects != document->end() && objects->is_array()) {
            for (Json& object : *objects) {
                assigner.VisitObject(object, {});
            }
        }
        if (auto rootObject = document->find("root"); rootObject != document->end()) {
            assigner.VisitObject(*rootObject, {});
        }
        // The lines for the single ids are already printed by now, so this message has to take
        // them back.
        if (assigner.assigned > 0 && !WriteFile(path, *document)) {
            out << label << ": -: -: cannot be written; no id was saved in it\n";
            ++failures;
        }
    }
    return failures;
}

void ContentIdAssigner::VisitObject(Json& object, const std::string& parentPath) {
    if (!object.is_object()) {
        return;
    }
    const auto name = object.find("name");
    const std::string ownName =
        name != object.end() && name->is_string() ? name->get<std::string>() : "";
    // Having a "prefab" member is what makes an object an instance; its own "components" and
    // "children" are then not visited. FindTemplate builds the prefab on first use. It does not
    // matter whether that happens before or after the prefab's file gains ids, as only object
    // names and component types are taken from the tree.
    if (const auto prefab = object.find("prefab"); prefab != object.end()) {
        // An instance whose prefab is missing has nothing to give ids to.
        const GameObject* original =
            prefab->is_string() ? library.FindTemplate(prefab->get<std::string>()) : nullptr;
        if (original) {
            VisitInstance(object, *original,
                          Below(parentPath, ownName.empty() ? original->Name() : ownName));
        }
        return;
    }
    const std::string path = Below(parentPath, ownName.empty() ? "GameObject" : ownName);
    if (const auto components = object.find("components"); components != object.end()) {
        VisitComponents(*components, path);
    }
    if (const auto children = object.find("children");
        children != object.end() && children->is_array()) {
        for (Json& child : *children) {
            VisitObject(child, path);
        }
    }
}

void ContentIdAssigner::VisitComponents(Json& components, const std::string& objectPath) {
    if (!components.is_array()) {
        return;
    }
    for (Json& component : components) {
        const auto typeName = component.is_object() ? component.find("type") : component.end();
        // For a component that is not an object, `typeName` is an end iterator; the first test
        // settles the condition before anything looks through it.
        if (!component.is_object() || typeName == component.end() || !typeName->is_string()) {
            continue;
        }
        const ComponentType* type = registry.FindComponent(typeName->get<std::string>());
        if (!type) {
            continue;
        }
        for (const FieldInfo* field : UniqueIdFields(*type)) {
            if (LacksId(component, field->name)) {
                // operator[] creates the member when it is missing. That changes the component and
                // not the list being walked, so the loop's iterator stays valid.
                Assign(component[field->name], objectPath, type->Name() + "." + field->name);
            }
        }
    }
}

// The overrides of an instance are keyed by the path of the object in the prefab, so the
// prefab's built tree tells which keys can carry ids.
void ContentIdAssigner::VisitInstance(Json& instance, const GameObject& original,
                                      const std::string& instancePath) {
    const auto given = instance.find("overrides");
    if (given != instance.end() && !given->is_object()) {
        return;
    }
    // The walk works on a copy, so an instance gains an "overrides" member only if an id was
    // given. The counter covers the whole file, hence the comparison with its earlier value.
    Json overrides = given != instance.end() ? *given : Json::object();
    const int before = assigned;
    VisitCopiedObject(original, {}, instancePath, overrides);
    if (assigned > before) {
        instance["overrides"] = std::move(overrides);
    }
}

void ContentIdAssigner::VisitCopiedObject(const GameObject& object, const std::string& pathInPrefab,
                                          const std::string& instancePath, Json& overrides) {
    for (const auto& component : object.Components()) {
        const ComponentType& type = component->Type();
        for (const FieldInfo* field : UniqueIdFields(type)) {
            // The prefab's root has an empty path, giving a key like "#DataIdentifier"; a child
            // gives "Spot#DataIdentifier". Looking the entry up inside the field loop means a
            // component without unique-id fields adds none.
            Json& fields = overrides[pathInPrefab + "#" + type.Name()];
            if (fields.is_null()) {
                fields = Json::object();
            } else if (!fields.is_object()) {
                continue;  // a malformed override; the checker names it
            }
            if (LacksId(fields, field->name)) {
                Assign(fields[field->name], Below(instancePath, pathInPrefab),
                       type.Name() + "." + field->name);
            }
        }
    }
    // The root's own name is not part of the path: its child "Base" is "Base", and a child of that
    // is "Base/Spot". `instancePath` is passed down unchanged, as it only serves the printed line.
    for (const Transform* child : object.GetTransform().Children()) {
        const std::string& name = child->GetGameObject().Name();
        VisitCopiedObject(child->GetGameObject(), Below(pathInPrefab, name), instancePath,
                          overrides);
    }
}

void ContentIdAssigner::Assign(Json& slot, const std::string& objectPath,
                               const std::string& field) {
    // `slot` refers to the member itself, so this assignment is the edit. The counter must rise
    // with it, or neither the overrides nor the file would be written back.
    slot = UniqueId::Generate().value;
    ++assigned;
    out << file << ": " << objectPath << ": " << field << ": assigned " << slot.get<std::string>()
        << '\n';
}

}  // namespace engine
