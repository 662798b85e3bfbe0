/*
 * Keeps the cached activity answer in step with the parent chain, and reports activation and
 * component changes to the World once the object's own state is updated.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& owner, std::string objectName, int scene)
    : world(&owner), name(std::move(objectName)), sceneHandle(scene) {}

bool GameObject::ActiveInHierarchy() const {
    // The kept revision starts at 0 and the shared one at 1, so a first call walks the parents.
    if (activeKeptAt == hierarchyRevision) {
        return activeKept;
    }
    activeKept = true;
    for (const Transform* node = transform; node; node = node->Parent()) {
        if (!node->GetGameObject().activeSelf) {
            activeKept = false;
            break;
        }
    }
    activeKeptAt = hierarchyRevision;
    return activeKept;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    // Must be read before activeSelf changes, and it caches the old answer. HierarchyChanged then
    // has to run before the world is told, or that stale answer would be returned.
    const bool wasAwake = world->IsLive(*this) && ActiveInHierarchy();
    activeSelf = active;
    HierarchyChanged();
    world->OnActiveChanged(*this, wasAwake);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.Create();
    if (!component) {
        throw std::logic_error("Cannot add a " + type.Name() +
                               ": the type is abstract or has no default constructor");
    }
    component->owner = this;
    component->type = &type;
    // Stays valid after the move, which transfers the pointer and not the component.
    Component& added = *component;
    components.push_back(std::move(component));
    world->OnComponentAdded(added);
    return &added;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* node = transform->Parent(); node; node = node->Parent()) {
        path = node->GetGameObject().Name() + "/" + path;
    }
    return path;
}

}  // namespace engine
