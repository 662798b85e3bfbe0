/*
 * Copies a tree in two passes, because a field may refer to an object of the tree that has no copy
 * yet. CopyObject walks depth first and records an original-and-copy pair for each game object,
 * Transform and other component. RepointReferences then builds a lookup from those pairs and runs
 * the copied components' fields through it.
 */
#include "platform/core/TreeCopier.h"

#include <unordered_map>

#include "platform/core/World.h"

namespace engine {

namespace {

class CopyRemapper final : public RefRemapper {
public:
    explicit CopyRemapper(const std::vector<std::pair<const Object*, Object*>>& copies) {
        for (const auto& [original, copy] : copies) {
            map.emplace(original, copy);
        }
    }
    Object* Map(Object* original) const override {
        auto found = map.find(original);
        // An object without a copy maps to itself, which leaves references out of the tree
        // unchanged.
        return found == map.end() ? original : found->second;
    }

private:
    std::unordered_map<const Object*, Object*> map;
};

}  // namespace

GameObject* TreeCopier::Copy(const GameObject& original) {
    // Held until return, so it covers the repointing as well.
    World::Construction construction(world);
    GameObject* root = CopyObject(original, nullptr);
    RepointReferences();
    return root;
}

GameObject* TreeCopier::CopyObject(const GameObject& original, Transform* parent) {
    GameObject* copy = world.CreateGameObject(original.Name(), parent);
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copies.emplace_back(&original, copy);
    copies.emplace_back(&from, &to);
    const auto& components = original.Components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // 0 is the Transform
        Component& source = *components[i];
        const ComponentType& type = source.Type();
        Component* made = copy->AddComponent(type);
        // References copied here still name the originals until RepointReferences runs.
        type.CopyFields(type.Self(&source), type.Self(made));
        copies.emplace_back(&source, made);
    }
    for (Transform* child : from.Children()) {
        CopyObject(child->GetGameObject(), &to);
    }
    return copy;
}

void TreeCopier::RepointReferences() {
    const CopyRemapper remapper(copies);
    for (const auto& [original, copy] : copies) {
        // The pairs include game objects, which have no reflected fields to remap and are skipped.
        if (auto* component = dynamic_cast<Component*>(copy)) {
            component->Type().RemapFields(component->Type().Self(component), remapper);
        }
    }
}

}  // namespace engine
