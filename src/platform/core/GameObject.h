#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

// A named node of the world with a transform and components. Made and destroyed only through
// the World; everybody else holds a Ref.
class GameObject final : public Object {
public:
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool CompareTag(std::string_view other) const { return tag == other; }
    int Layer() const { return layer; }
    void SetLayer(int newLayer) { layer = newLayer; }

    bool ActiveSelf() const { return activeSelf; }
    // Kept between changes of the hierarchy: navigation, animation and the game ask it of the
    // same objects many times a frame, and the answer walks every parent.
    bool ActiveInHierarchy() const;
    // Any activation or parent change anywhere: every kept answer is asked again.
    static void HierarchyChanged() { ++hierarchyRevision; }
    // Activation runs Awake (first time), OnEnable and schedules Start; deactivation runs
    // OnDisable and stops every routine of the object's behaviours, for the whole subtree.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform; }
    World& GetWorld() const { return *world; }
    // The scene the object belongs to (a handle of the world's scene list).
    int SceneHandle() const { return sceneHandle; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // "Parent/Child/Grandchild" from the scene root: how tools and the console name objects.
    std::string Path() const;

private:
    friend class World;
    GameObject(World& owner, std::string objectName, int scene);

    // The component as a T, or null. Of a final T only T itself is a T, so its exact type
    // answers what a dynamic cast would at a fraction of the cost (canvases, rectangles and
    // colliders are looked up every frame).
    template <class T>
    static T* As(Component* component);
    template <class T>
    static void CollectInChildren(const GameObject& object, bool includeInactive,
                                  std::vector<T*>& found, bool firstOnly);

    World* world;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    static inline std::uint64_t hierarchyRevision = 1;
    mutable std::uint64_t activeKeptAt = 0;
    mutable bool activeKept = false;
    int sceneHandle;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transform = nullptr;
    bool pendingDestroy = false;
    bool destroying = false;
};

template <class T>
const ComponentType& ComponentType::Of() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static const ComponentType type = [] {
        ComponentType info(
            ShortTypeName(typeid(T)),
            []() -> std::unique_ptr<Component> {
                if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                    return std::make_unique<T>();
                } else {
                    return nullptr;
                }
            },
            [](Component* component) -> void* { return static_cast<T*>(component); }, typeid(T));
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            info.isBehaviour = true;
            // An override shows as a member pointer of a class other than Behaviour.
            info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
            info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
            info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        }
        BuildFields<T>(info);
        return info;
    }();
    return type;
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
    return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
}

template <class T>
T* GameObject::As(Component* component) {
    if constexpr (std::is_same_v<T, Behaviour>) {
        return Behaviour::From(component);
    } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        // The game's classes all live in the one program, so each has one type_info; comparing
        // them with == would compare their names whenever the classes differ.
        return &component->Type().CppType() == &typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (T* cast = As<T>(component.get())) {
            return cast;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (T* cast = As<T>(component.get())) {
            found.push_back(cast);
        }
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive,
                                   std::vector<T*>& found, bool firstOnly) {
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.components) {
        if (T* cast = As<T>(component.get())) {
            found.push_back(cast);
            if (firstOnly) {
                return;
            }
        }
    }
    for (Transform* child : object.transform->Children()) {
        CollectInChildren(child->GetGameObject(), includeInactive, found, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(*this, includeInactive, found, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(*this, includeInactive, found, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* node = transform; node; node = node->Parent()) {
        if (T* found = node->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

template <class T>
T* CastReference(Object* object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            return &component->GetGameObject();
        }
        return dynamic_cast<GameObject*>(object);
    } else {
        if (T* cast = dynamic_cast<T*>(object)) {
            return cast;
        }
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            return gameObject->GetComponent<T>();
        }
        return nullptr;
    }
}

}  // namespace engine
