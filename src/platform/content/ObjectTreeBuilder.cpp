/*
 * Builds live objects in a World from the JSON of one scene or template. BuildScene and
 * BuildTemplate go through the document depth first, making each object either from its own
 * members or as a copy of a prefab that is then overridden. Local ids, unique ids and prefab paths
 * are collected on the way, and references are resolved last, when the ids of the whole document
 * are known. A fault is reported against the current object path, so code that moves on to another
 * object sets that path and puts the old one back.
 */
#include "platform/content/ObjectTreeBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/content/UniqueIdFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace engine {

namespace {

constexpr const char* ASSIGN_IDS_HINT = " (run 'cornermart content assign-ids')";
// Layers run from 0 to 31; the message in ReadCommonMember spells out the upper end, so the two
// change together.
constexpr int LAYER_COUNT = 32;

// The level an object made below `parent` lands on, 1 for a root.
int LevelBelow(const Transform* parent) {
    // Counts one level for each object from the parent up to its root: a null parent gives 1, a
    // parent that is itself a root gives 2.
    int level = 1;
    for (const Transform* above = parent; above; above = above->Parent()) {
        ++level;
    }
    return level;
}

// The levels of the tree below and including `node`; templates are bounded as they are built.
int Height(const Transform& node) {
    // A node without children has height 1, and a root with one child has height 2.
    int below = 0;
    for (const Transform* child : node.Children()) {
        below = std::max(below, Height(*child));
    }
    return below + 1;
}

std::string TooDeep() {
    return "objects nest deeper than " + std::to_string(ObjectTreeBuilder::MAX_TREE_DEPTH) +
           " levels: left out with everything below it";
}

std::string Indexed(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// Depth first in child order; where same-named siblings make a path ambiguous, the first
// object found keeps it.
void CollectPaths(const Transform& node, const std::string& path,
                  std::map<std::string, GameObject*>& paths) {
    for (Transform* child : node.Children()) {
        // The starting node's own name stays out of the paths: below a root "Shop" holding "Door"
        // with a child "Handle", the keys are "Door" and "Door/Handle".
        const std::string childPath = path.empty() ? child->GetGameObject().Name()
                                                   : path + "/" + child->GetGameObject().Name();
        // emplace leaves an existing entry alone, which is what lets the first of two same-named
        // siblings keep the path.
        paths.emplace(childPath, &child->GetGameObject());
        CollectPaths(*child, childPath, paths);
    }
}

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(World& world, const TypeRegistry& registry,
                                     ContentLookup& lookup, std::string file, ProblemSink sink)
    : ContentReadContext(std::move(file), lookup, std::move(sink)),
      world(world),
      registry(registry) {}

std::vector<GameObject*> ObjectTreeBuilder::BuildScene(const Json& document) {
    // Lives until the function returns, so resolving the references happens inside the
    // construction as well.
    World::Construction construction(world);
    std::vector<GameObject*> roots;
    if (!document.is_object()) {
        Problem("expected an object {\"objects\": [...]}");
        return roots;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            ProblemAt(key, "unknown field of a scene (a scene holds \"objects\")");
        } else if (!value.is_array()) {
            ProblemAt(key, "expected a list of objects");
        } else {
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_object()) {
                    ProblemAt(Indexed(key, i), "expected an object");
                } else if (GameObject* root = BuildObject(value[i], nullptr, Place::SceneRoot)) {
                    // BuildObject gives null for a prefab instance it could not make; such an
                    // entry has been reported and is left out, so the list holds no nulls.
                    roots.push_back(root);
                }
            }
        }
    }
    // Has to follow the loop: an object may refer to a local id that is registered only further
    // down the document.
    ResolveReferences();
    return roots;
}

GameObject* ObjectTreeBuilder::BuildTemplate(const Json& document,
                                             const std::function<void(GameObject&)>& onRootMade) {
    World::Construction construction(world);
    // Set before the first object is made, because NewObject and Copy choose between the template
    // scene and the active scene by it.
    templateFile = true;
    // Points at the caller's function, which is only sure to live until this call returns; it is
    // called while the root is being built below.
    rootMade = &onRootMade;
    GameObject* root = nullptr;
    if (!document.is_object()) {
        Problem("expected an object {\"root\": {...}}");
        return root;
    }
    if (!document.contains("root")) {
        // Reading goes on after this, so unknown fields are reported in the same run; the root
        // simply stays null.
        ProblemAt("root", "missing");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "root") {
            ProblemAt(key, "unknown field of a template (a template holds one \"root\")");
        } else if (!value.is_object()) {
            ProblemAt(key, "expected an object");
        } else {
            root = BuildObject(value, nullptr, Place::TemplateRoot);
        }
    }
    ResolveReferences();
    return root;
}

GameObject* ObjectTreeBuilder::BuildObject(const Json& json, Transform* parent, Place place) {
    // The mere presence of "prefab" decides, whatever its value; BuildInstance reports one that is
    // not a text.
    return json.contains("prefab") ? BuildInstance(json, parent, place)
                                   : BuildPlainObject(json, parent, place);
}

GameObject* ObjectTreeBuilder::BuildPlainObject(const Json& json, Transform* parent, Place place) {
    // The object is made before its members are read, so it takes its name up front. An object
    // without a usable name is still built, as "GameObject", and the fault is reported separately.
    GameObject* object = NewObject(NameOf(json, {}), parent);
    if (place == Place::TemplateRoot) {
        (*rootMade)(*object);
    }
    // ReadChildren comes back into this function for each plain child, which sets the path to its
    // own; restoring it on the way out keeps the parent's later problems on the parent.
    const std::string outer = ObjectPath();
    SetObjectPath(object->Path());
    for (const auto& [key, value] : json.items()) {
        // True means the key was dealt with, even if its value was faulty, so a bad "position" is
        // not reported a second time as an unknown field.
        if (ReadCommonMember(key, value, *object, place)) {
            continue;
        }
        if (key == "components") {
            ReadComponents(value, *object);
        } else if (key == "children") {
            ReadChildren(value, *object);
        } else if (key == "overrides") {
            ProblemAt(key, "overrides belong to prefab instances (objects with a \"prefab\")");
        } else {
            ProblemAt(key, "unknown field of an object");
        }
    }
    if (!json.contains("name")) {
        ProblemAt("name", "missing");
    }
    SetObjectPath(outer);
    return object;
}

GameObject* ObjectTreeBuilder::BuildInstance(const Json& json, Transform* parent, Place place) {
    // Relies on BuildObject having seen the key: reading an absent key from a const JSON object is
    // undefined.
    const Json& prefab = json["prefab"];
    const std::string templatePath = prefab.is_string() ? prefab.get<std::string>() : std::string();
    // Stays as the message when "prefab" is not a text at all; otherwise the lookup receives it to
    // say what went wrong.
    std::string problem = "expected a template path (\"prefabs/...\")";
    GameObject* original =
        prefab.is_string() ? Lookup().TemplateToInstantiate(templatePath, problem) : nullptr;
    const std::string outer = ObjectPath();
    if (!original) {
        // No object exists to take a path from, so one is put together from the name it would have
        // had. For "prefabs/racks/Tall.json" the fallback is "Tall.json"; without a slash, rfind
        // gives npos, and adding 1 wraps to 0, which keeps the whole text.
        SetObjectPath(
            PathBelow(parent, NameOf(json, templatePath.substr(templatePath.rfind('/') + 1))));
        ProblemAt("prefab", problem);
        SetObjectPath(outer);
        return nullptr;
    }
    // The copy's root sits on the level LevelBelow gives, so that level must not be counted twice.
    // Below a parent on level 60 the copy starts at 61: a template of height 4 reaches 61 + 4 - 1
    // = 64 and fits, one of height 5 reaches 65 and is refused. Checking before copying means
    // nothing has to be undone.
    if (LevelBelow(parent) + Height(original->GetTransform()) - 1 > MAX_TREE_DEPTH) {
        SetObjectPath(PathBelow(parent, NameOf(json, original->Name())));
        ProblemAt("prefab", TooDeep());
        SetObjectPath(outer);
        return nullptr;
    }
    GameObject* copy = Copy(*original, parent);
    // Entered only once a copy has been made, so templates that failed to load or nest too deep do
    // not count as instanced.
    instanced.insert(templatePath);
    copy->SetName(NameOf(json, original->Name()));
    // Must come before the overrides, which may rename children. The new name given to the root
    // just above does no harm, since the recorded paths leave the root's name out.
    RecordPrefabPaths(*copy);
    if (place == Place::TemplateRoot) {
        (*rootMade)(*copy);
    }
    SetObjectPath(copy->Path());
    // Overrides are only noted in the loop and applied after it, so they act on top of the
    // instance's own members wherever they stand in the document. The pointer goes into the
    // caller's JSON, which outlives this call.
    const Json* overrides = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "prefab" || ReadCommonMember(key, value, *copy, place)) {
            continue;
        }
        if (key == "overrides") {
            overrides = &value;
        } else if (key == "components" || key == "children") {
            ProblemAt(key, "a prefab instance takes no " + key +
                               " of its own: change the prefab, or override its fields");
        } else {
            ProblemAt(key, "unknown field of a prefab instance");
        }
    }
    if (overrides) {
        ApplyOverrides(*overrides, *copy, templatePath);
    }
    // Runs after the overrides because it looks for the ids they recorded, and runs without any
    // overrides too, so that an instance giving no ids at all is still reported.
    CheckInstanceIds(*copy);
    SetObjectPath(outer);
    return copy;
}

GameObject* ObjectTreeBuilder::NewObject(std::string name, Transform* parent) {
    return templateFile ? world.CreateTemplateObject(std::move(name), parent)
                        : world.CreateGameObject(std::move(name), parent);
}

GameObject* ObjectTreeBuilder::Copy(const GameObject& original, Transform* parent) {
    // Needs no detour: the copy either has a parent to go below or belongs in the active scene
    // anyway.
    if (parent || !templateFile) {
        return world.Instantiate(original, parent, false);
    }
    // A copy made without a parent lands in the active scene; one made below a template
    // object is a template, and stays one when it is lifted out to be the root.
    GameObject* holder = world.CreateTemplateObject("Holder");
    GameObject* copy = world.Instantiate(original, &holder->GetTransform(), false);
    // The copy has to leave the holder first, so that it is no longer a child when the holder is
    // destroyed.
    copy->GetTransform().SetParent(nullptr, false);
    world.DestroyImmediate(holder);
    return copy;
}

// Never fails and never gives an empty fallback: a missing name or one that is not a text yields
// the fallback, and an empty fallback yields "GameObject". Reporting the fault is left to the code
// that reads the members.
std::string ObjectTreeBuilder::NameOf(const Json& json, const std::string& fallback) {
    const auto name = json.find("name");
    if (name != json.end() && name->is_string()) {
        return name->get<std::string>();
    }
    return fallback.empty() ? "GameObject" : fallback;
}

// Gives the path of an object that was never made, so that problems about it still have a place;
// without a parent the name alone is the path.
std::string ObjectTreeBuilder::PathBelow(Transform* parent, const std::string& name) const {
    return parent ? parent->GetGameObject().Path() + "/" + name : name;
}

// The result says whether the key is one of the common members, not whether its value was good. A
// faulty value is reported here and leaves the object's setting as it was.
bool ObjectTreeBuilder::ReadCommonMember(const std::string& key, const Json& value,
                                         GameObject& object, Place place) {
    if (key == "position" || key == "rotation" || key == "scale") {
        ReadTransformMember(key, value, object.GetTransform());
        return true;
    }
    if (key == "id") {
        RegisterLocalId(value, object);
        return true;
    }
    // This list and the branches below must stay in step: a key let through without a branch of
    // its own would be read as a flag and handled like "dontDestroyOnLoad".
    if (key != "name" && key != "active" && key != "tag" && key != "layer" &&
        key != "dontDestroyOnLoad") {
        return false;
    }
    PushPath(key);
    if (key == "name") {
        if (!value.is_string()) {
            Problem("expected a text");  // the object already carries the name
        }
    } else if (key == "tag") {
        if (std::string tag; ValueCodec<std::string>::Read(value, tag, *this)) {
            object.SetTag(std::move(tag));
        }
    } else if (key == "layer") {
        // Compared as 64 bits before narrowing to int: 4294967296 cut down to 32 bits would become
        // 0 and pass for a layer. An unsigned value beyond the signed range turns negative and is
        // refused by the first comparison.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() >= LAYER_COUNT) {
            Problem("expected a layer number from 0 to 31");
        } else {
            object.SetLayer(value.get<int>());
        }
    } else if (bool flag = false; ValueCodec<bool>::Read(value, flag, *this)) {
        if (key == "active") {
            object.SetActive(flag);
        } else if (place != Place::SceneRoot) {
            // The place is tested before the flag, so even false is reported on a child or a
            // template's root.
            Problem("only the root objects of a scene can survive scene loads");
        } else if (flag) {
            // The object is only noted here; the caller finds it through SurvivingRoots.
            survivors.push_back(&object);
        }
    }
    PopPath();
    return true;
}

// Serves an object's own members and object overrides alike. A value the codec refuses leaves that
// part of the transform untouched.
void ObjectTreeBuilder::ReadTransformMember(const std::string& key, const Json& value,
                                            Transform& transform) {
    PushPath(key);
    if (key == "rotation") {
        Quaternion rotation;
        if (ValueCodec<Quaternion>::Read(value, rotation, *this)) {
            transform.SetLocalRotation(rotation);
        }
    } else {
        Vector3 vector;
        if (ValueCodec<Vector3>::Read(value, vector, *this)) {
            key == "position" ? transform.SetLocalPosition(vector)
                              : transform.SetLocalScale(vector);
        }
    }
    PopPath();
}

void ObjectTreeBuilder::ReadChildren(const Json& list, GameObject& object) {
    if (!list.is_array()) {
        ProblemAt("children", "expected a list of objects");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) {
            ProblemAt(Indexed("children", i), "expected an object");
        } else if (LevelBelow(&object.GetTransform()) > MAX_TREE_DEPTH) {
            // Tested before the child is made. An object on level 63 may have children, as they
            // land on 64; for one on level 64 LevelBelow gives 65, so each child is reported and
            // dropped. This also bounds the recursion through BuildObject.
            ProblemAt(Indexed("children", i), TooDeep());
        } else {
            BuildObject(list[i], &object.GetTransform(), Place::Child);
        }
    }
}

void ObjectTreeBuilder::ReadComponents(const Json& list, GameObject& object) {
    if (!list.is_array()) {
        ProblemAt("components", "expected a list of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadComponent(list[i], object, Indexed("components", i));
    }
}

// Checks go from the shape of the JSON to the type name to the registry, and the first failure
// ends this component only; the caller carries on with the next in the list. The argument `at` is
// its place there, such as "components[1]", used until the type is known.
void ObjectTreeBuilder::ReadComponent(const Json& json, GameObject& object, const std::string& at) {
    if (!json.is_object()) {
        ProblemAt(at, "expected an object {\"type\": ...}");
        return;
    }
    const auto typeName = json.find("type");
    if (typeName == json.end()) {
        ProblemAt(at + ".type", "missing");
        return;
    }
    if (!typeName->is_string()) {
        ProblemAt(at + ".type", "expected a component type name");
        return;
    }
    const ComponentType* type = registry.FindComponent(typeName->get<std::string>());
    if (!type) {
        ProblemAt(at + ".type", "unknown component type '" + typeName->get<std::string>() + "'");
        return;
    }
    // Told apart from an unknown type so that the message can point to where position, rotation
    // and scale belong.
    if (type == &ComponentType::Of<Transform>()) {
        ProblemAt(
            at + ".type",
            "every object has its Transform; give position, rotation and scale on the object");
        return;
    }
    Component* component = nullptr;
    // A component the object refuses with a logic_error becomes a problem in the file instead of
    // ending the whole build.
    try {
        component = object.AddComponent(*type);
    } catch (const std::logic_error& error) {
        ProblemAt(at + ".type", error.what());
        return;
    }
    // Works on a copy because "type" and "id" are taken out: ReadFields should get only what
    // belongs to the component's own type.
    Json fields = json;
    fields.erase("type");
    if (const auto id = json.find("id"); id != json.end()) {
        // The id is reported under the list position, while problems in the fields below go under
        // the type's name.
        PushPath(at);
        RegisterLocalId(*id, *component);
        PopPath();
        fields.erase("id");
    }
    PushPath(type->Name());
    type->ReadFields(fields, type->Self(component), *this);
    PopPath();
    // Follows ReadFields because it takes the ids from the component, where the codec has put
    // them; the JSON only tells whether a field was given.
    ReadUniqueIdsOf(fields, *component);
}

void ObjectTreeBuilder::ReadUniqueIdsOf(const Json& fields, Component& component) {
    const ComponentType& type = component.Type();
    for (const FieldInfo* field : UniqueIdFields(type)) {
        const std::string name = type.Name() + "." + field->name;
        // The JSON is asked rather than the component, so that an id that was given but refused is
        // not called missing on top.
        if (!fields.contains(field->name)) {
            ProblemAt(name, std::string("missing unique id") + ASSIGN_IDS_HINT);
            continue;
        }
        // The codec keeps only well-formed ids and has reported the others.
        const auto& id = *static_cast<const UniqueId*>(field->constAddress(type.Self(&component)));
        if (!id.Empty()) {
            uniqueIds.push_back({id.value, File(), ObjectPath(), name});
        }
    }
}

// Objects and components share one set of local ids per file. The characters '/' and '#' are
// barred because a reference uses them as separators: in "shelf/top#Light" the id is "shelf", the
// child path "top" and the component "Light".
void ObjectTreeBuilder::RegisterLocalId(const Json& value, Object& object) {
    PushPath("id");
    if (!value.is_string()) {
        Problem("expected a text");
    } else if (!ReferenceText::IsValidLocalId(value.get<std::string>())) {
        Problem(
            "a local id is a non-empty text without '/' or '#', other than \"prefabs\" and "
            "\"gui\"");
    } else if (const auto [found, added] =
                   localIds.emplace(value.get<std::string>(), LocalId{&object, ObjectPath()});
               !added) {
        // The first holder keeps the id, since emplace does not replace an entry. Its path was
        // stored as text on registering, so the message can name the other place.
        Problem("duplicate local id '" + value.get<std::string>() + "' (also used by " +
                found->second.objectPath + ")");
    }
    PopPath();
}

void ObjectTreeBuilder::ApplyOverrides(const Json& overrides, GameObject& instance,
                                       const std::string& templatePath) {
    PushPath("overrides");
    if (!overrides.is_object()) {
        Problem("expected an object of overrides by \"child/path#Component\"");
        PopPath();
        return;
    }
    // Each key is pushed as part of the problem path while its override is applied, so a fault in
    // a field is placed under the override that gave it.
    for (const Override& target : FindOverrideTargets(overrides, instance, templatePath)) {
        PushPath(target.key);
        if (!target.component) {
            ApplyObjectOverride(*target.fields, *target.object);
        } else {
            const ComponentType& type = target.component->Type();
            type.ReadFields(*target.fields, type.Self(target.component), *this);
            // Fields read through the type do not pass through ReadTransformMember and its
            // setters, so the transform has to be told that its local values changed.
            if (auto* transform = dynamic_cast<Transform*>(target.component)) {
                transform->LocalValuesWritten();
            }
            for (const FieldInfo* field : UniqueIdFields(type)) {
                if (const auto given = target.fields->find(field->name);
                    given != target.fields->end()) {
                    // Keeps the text as written, and an empty one for a value that is not a text.
                    // The entry alone shows that this file gave an id, so CheckInstanceIds does
                    // not call a malformed one missing.
                    overriddenIds[{target.component, field->name}] =
                        given->is_string() ? given->get<std::string>() : std::string();
                }
            }
        }
        PopPath();
    }
    PopPath();
}

// Every target is found before any override applies, so keys name the objects as the prefab
// does even when one of the overrides renames a child.
std::vector<ObjectTreeBuilder::Override> ObjectTreeBuilder::FindOverrideTargets(
    const Json& overrides, GameObject& instance, const std::string& templatePath) {
    // A key that leads nowhere is reported and left out, so ApplyOverrides can use the object and
    // field pointers unchecked. The fields point into `overrides`, which must outlive the list.
    std::vector<Override> targets;
    for (const auto& [key, value] : overrides.items()) {
        PushPath(key);
        const ReferenceText reference = ReferenceText::Parse(key);
        // A key without a path part means the instance's root, so "#Light" is a component on the
        // root and "Door#Light" one on its child "Door".
        GameObject* object =
            reference.target.empty() ? &instance : FindBelow(instance, reference.target);
        if (!object) {
            Problem("no object '" + reference.target + "' in " + templatePath);
        } else if (!value.is_object()) {
            Problem("expected an object of fields");
        } else if (reference.component.empty()) {
            // The null component marks an override of the object itself, which ApplyOverrides
            // sends to ApplyObjectOverride.
            targets.push_back({key, &value, object, nullptr});
        } else if (Component* component = FindComponentNamed(*object, reference.component)) {
            targets.push_back({key, &value, object, component});
        } else {
            Problem((reference.target.empty() ? "the root" : "'" + reference.target + "'") +
                    " of " + templatePath + " has no " + reference.component);
        }
        PopPath();
    }
    return targets;
}

void ObjectTreeBuilder::ApplyObjectOverride(const Json& fields, GameObject& object) {
    for (const auto& [key, value] : fields.items()) {
        // ReadCommonMember only checks a name, counting on the object having been made with it. A
        // copied object already exists, so the new name is set here; one that is not a text falls
        // through and is reported there.
        if (key == "name" && value.is_string()) {
            object.SetName(value.get<std::string>());
        } else if (key == "id") {
            ProblemAt(
                key,
                "objects inside an instance are named through it: \"<instance id>/child/path\"");
        } else if (!ReadCommonMember(key, value, object, Place::Child)) {
            ProblemAt(key, "unknown field of an object");
        }
    }
}

// Visits every object of the copy, including those the prefab itself took from other prefabs:
// their components are new copies too, and each unique id field among them needs an id from this
// file's overrides.
void ObjectTreeBuilder::CheckInstanceIds(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const ComponentType& type = component->Type();
        for (const FieldInfo* field : UniqueIdFields(type)) {
            const std::string name = type.Name() + "." + field->name;
            // Looked up by the address of the copied component, so two instances of one prefab
            // never answer for each other.
            const auto given = overriddenIds.find({component.get(), field->name});
            if (given == overriddenIds.end()) {
                // Taking the prefab's id would make every instance read and write the same keys.
                ProblemOn(
                    object, name,
                    std::string("missing unique id for this prefab instance") + ASSIGN_IDS_HINT);
            } else if (UniqueId::IsWellFormed(given->second)) {
                // Only well-formed ids are listed as used. A malformed one is passed over quietly,
                // as it was reported when the override was read.
                uniqueIds.push_back({given->second, File(), object.Path(), name});
            }
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CheckInstanceIds(child->GetGameObject());
    }
}

void ObjectTreeBuilder::RecordPrefabPaths(GameObject& instance) {
    // Indexing the map creates the entry even for a prefab without children, so FindBelow still
    // recognises the object as an instance.
    CollectPaths(instance.GetTransform(), {}, prefabPaths[&instance]);
}

GameObject* ObjectTreeBuilder::FindBelow(GameObject& object, const std::string& path) const {
    // For an instance the recorded paths have the last word: if a child "Door" was renamed to
    // "Gate" by an override, "Door" still finds it and "Gate" finds nothing.
    if (const auto instance = prefabPaths.find(&object); instance != prefabPaths.end()) {
        const auto found = instance->second.find(path);
        return found == instance->second.end() ? nullptr : found->second;
    }
    // Other objects have no recorded paths and are searched by their present names.
    Transform* found = object.GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

void ObjectTreeBuilder::ProblemOn(const GameObject& object, std::string_view field,
                                  std::string_view message) {
    // Lets CheckInstanceIds report on a child while the path still stands at the instance's root,
    // and leaves it there afterwards.
    const std::string outer = ObjectPath();
    SetObjectPath(object.Path());
    ProblemAt(field, message);
    SetObjectPath(outer);
}

// Resolves in up to three steps: the local id, then the child path below it, then the component on
// the object reached. "shelf" gives whatever carries that id, "shelf/top" the child object,
// "shelf/top#Light" its component. On failure the result is null and `problem` names the step that
// failed.
Object* ObjectTreeBuilder::FindLocal(const ReferenceText& reference, std::string& problem) {
    const std::string id = reference.LocalId();
    const auto found = localIds.find(id);
    if (found == localIds.end()) {
        problem = "no object or component has the local id '" + id + "' in this file";
        return nullptr;
    }
    Object* object = found->second.object;
    const std::string childPath = reference.ChildPath();
    // Returned as registered, which may be a component, since those can carry local ids too.
    if (childPath.empty() && reference.component.empty()) {
        return object;
    }
    // The steps below need a game object to search from, whichever kind of object the id belongs
    // to.
    GameObject* owner = CastReference<GameObject>(object);
    if (!childPath.empty()) {
        owner = FindBelow(*owner, childPath);
        if (!owner) {
            problem = "no object '" + childPath + "' below '" + id + "'";
            return nullptr;
        }
        // A path without a component refers to the child itself, so the result moves from the
        // holder of the id to that child.
        object = owner;
    }
    if (reference.component.empty()) {
        return object;
    }
    if (Component* component = FindComponentNamed(*owner, reference.component)) {
        return component;
    }
    problem = "'" + reference.target + "' has no " + reference.component;
    return nullptr;
}

}  // namespace engine
