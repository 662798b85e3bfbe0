/*
 * Base for the parts of a game object: it holds a back pointer to its owner and its type
 * descriptor, and takes its memory from the pooled allocator.
 */
#pragma once

#include <string>

#include "platform/core/ComponentAllocator.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// A piece of a game object. Components are made by GameObject::AddComponent and owned by
// their object.
class Component : public Object {
public:
    // Dereferences owner, which starts null, so this and the accessors that forward to the owner
    // work only once it has been set.
    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;
    const ComponentType& Type() const { return *type; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    template <class R>
    static void Reflect(R&) {}

    static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
    // The size picks the pool the block returns to, so it must equal the allocated size.
    static void operator delete(void* memory, std::size_t size) {
        ComponentAllocator::Release(memory, size);
    }

private:
    friend class GameObject;
    GameObject* owner = nullptr;
    const ComponentType* type = nullptr;
    bool pendingDestroy = false;
    friend class World;
};

}  // namespace engine
