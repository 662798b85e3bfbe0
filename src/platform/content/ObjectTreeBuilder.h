#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentReadContext.h"
#include "platform/content/UniqueIdUse.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class TypeRegistry;
class World;

// Builds the objects of one scene or template file (format: docs/content-format.md). Scene
// objects go into the world's active scene, template objects into the template scene; all
// of it inside a World::Construction, so nothing wakes before the caller activates it. A
// faulty part is reported and skipped, and the rest is built.
class ObjectTreeBuilder final : public ContentReadContext {
public:
    // Levels of objects one tree may have, counting those inside prefab instances; content
    // nests a handful, and the engine walks trees by recursion.
    static constexpr int MAX_TREE_DEPTH = 64;

    ObjectTreeBuilder(World& world, const TypeRegistry& registry, ContentLookup& lookup,
                      std::string file, ProblemSink sink);

    // {"objects": [...]}: the root objects made.
    std::vector<GameObject*> BuildScene(const Json& document);
    // {"root": {...}}: the template's root, or null. `rootMade` hears of the root as soon as
    // it exists, before its children, so templates built meanwhile can refer to it.
    GameObject* BuildTemplate(const Json& document,
                              const std::function<void(GameObject&)>& rootMade);

    // Scene roots marked to survive scene loads.
    const std::vector<GameObject*>& SurvivingRoots() const { return survivors; }
    // Every unique id this file gives, in file order.
    const std::vector<UniqueIdUse>& UniqueIdUses() const { return uniqueIds; }
    // The templates this file made prefab instances of.
    const std::set<std::string>& InstancedTemplates() const { return instanced; }

private:
    enum class Place { SceneRoot, TemplateRoot, Child };
    struct LocalId {
        Object* object;
        std::string objectPath;
    };
    struct Override {
        std::string key;
        const Json* fields;
        GameObject* object;
        Component* component;  // null for an override of the object itself
    };

    GameObject* BuildObject(const Json& json, Transform* parent, Place place);
    GameObject* BuildPlainObject(const Json& json, Transform* parent, Place place);
    GameObject* BuildInstance(const Json& json, Transform* parent, Place place);
    GameObject* NewObject(std::string name, Transform* parent);
    GameObject* Copy(const GameObject& original, Transform* parent);
    std::string NameOf(const Json& json, const std::string& fallback);
    std::string PathBelow(Transform* parent, const std::string& name) const;

    // Members every object may carry; false when `key` is none of them.
    bool ReadCommonMember(const std::string& key, const Json& value, GameObject& object,
                          Place place);
    void ReadTransformMember(const std::string& key, const Json& value, Transform& transform);
    void ReadChildren(const Json& list, GameObject& object);
    void ReadComponents(const Json& list, GameObject& object);
    void ReadComponent(const Json& json, GameObject& object, const std::string& at);
    void ReadUniqueIdsOf(const Json& fields, Component& component);
    void RegisterLocalId(const Json& value, Object& object);

    void ApplyOverrides(const Json& overrides, GameObject& instance,
                        const std::string& templatePath);
    std::vector<Override> FindOverrideTargets(const Json& overrides, GameObject& instance,
                                              const std::string& templatePath);
    void ApplyObjectOverride(const Json& fields, GameObject& object);
    void CheckInstanceIds(const GameObject& object);
    void RecordPrefabPaths(GameObject& instance);
    GameObject* FindBelow(GameObject& object, const std::string& path) const;
    void ProblemOn(const GameObject& object, std::string_view field, std::string_view message);

    Object* FindLocal(const ReferenceText& reference, std::string& problem) override;

    World& world;
    const TypeRegistry& registry;
    bool templateFile = false;
    const std::function<void(GameObject&)>* rootMade = nullptr;
    std::map<std::string, LocalId> localIds;
    // Unique ids that overrides of this file give to copied components, as written (they
    // may be malformed; the codec has reported those).
    std::map<std::pair<const Component*, std::string>, std::string> overriddenIds;
    // The objects of each instance by their paths in the prefab, taken before any override
    // renames one: override keys and references both name them as the prefab does.
    std::map<const GameObject*, std::map<std::string, GameObject*>> prefabPaths;
    std::vector<GameObject*> survivors;
    std::vector<UniqueIdUse> uniqueIds;
    std::set<std::string> instanced;
};

}  // namespace engine
