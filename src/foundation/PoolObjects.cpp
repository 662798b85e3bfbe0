/*
 * Hands out and takes back instances through two maps keyed by template name: one holds the
 * templates, the other a queue of idle instances. A spawn goes through Obtain, which registers the
 * template if needed, then GetNewObject, which reuses an idle instance or copies the template, and
 * only then is the instance placed. DestroyObject closes the loop by queueing the instance under
 * the name stamped on it.
 */
#include "foundation/PoolObjects.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace NimloExtension::Common {

bool PoolObjects::HasPrefabInPool(const std::string& name) const {
    return GetPrefab(name) != nullptr;
}

void PoolObjects::AddToPool(RecylableObject* newObject) {
    const engine::GameObject& object = newObject->GetGameObject();
    if (object.SceneHandle() != engine::TEMPLATE_SCENE) {
        if (refusedTemplates.insert(object.Name()).second) {
            engine::Debug::LogError("[Nimlo Extension] PoolObjects: '" + object.Path() +
                                    "' is an object of a scene, not a template; the pool "
                                    "copies only templates, so nothing is spawned from it");
        }
        // Left unregistered, so the spawn that follows finds no template under this name and
        // yields null unless an idle instance is queued.
        return;
    }
    // Overwrites an entry whose template is gone, which HasPrefabInPool reports as missing.
    prefabPool[object.Name()] = newObject;
}

RecylableObject* PoolObjects::GetPrefab(const std::string& prefabName) const {
    auto found = prefabPool.find(prefabName);
    return found == prefabPool.end() ? nullptr : found->second.Get();
}

RecylableObject* PoolObjects::GetNewObject(const std::string& prefabName) {
    auto queue = instantiatedObjects.find(prefabName);
    if (queue != instantiatedObjects.end()) {
        while (!queue->second.empty()) {
            RecylableObject* idle = queue->second.front().Get();
            // Popped before the null check, so a dead reference is dropped and the loop moves on
            // to the next oldest.
            queue->second.pop_front();
            // An idle instance goes when the pool's object does, or when destroyed by hand.
            if (!idle) {
                continue;
            }
            idle->isIdleInPool = false;
            // A new number ends any PooledRef kept from an earlier lending. It rises before
            // OnSpawn, so that a handle made there belongs to this lending.
            ++idle->lending;
            idle->GetGameObject().SetActive(true);
            idle->OnSpawn();
            return idle;
        }
    }
    RecylableObject* prefab = GetPrefab(prefabName);
    if (!prefab) {
        return nullptr;
    }
    RecylableObject* made = GetWorld().Instantiate(*prefab);
    // The copy remembers its template's key, so DestroyObject queues it where later requests for
    // that name look.
    made->poolName = prefabName;
    ++made->lending;
    made->OnSpawn();
    return made;
}

void PoolObjects::DestroyObject(RecylableObject* obj) {
    // The idle flag prevents a second queue entry, which would let two holders get the same
    // instance.
    if (!obj || obj->isIdleInPool) {
        return;
    }
    obj->isAvailabe = false;
    obj->isIdleInPool = true;
    instantiatedObjects[obj->poolName].emplace_back(obj);
    obj->GetGameObject().SetActive(false);
    obj->GetTransform().SetParent(&GetTransform(), true);
}

RecylableObject* PoolObjects::Obtain(RecylableObject* prefab) {
    if (!prefab) {
        return nullptr;
    }
    const std::string& name = prefab->GetGameObject().Name();
    if (!HasPrefabInPool(name)) {
        AddToPool(prefab);
    }
    return GetNewObject(name);
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* prefab, engine::Transform* parent) {
    RecylableObject* instance = Obtain(prefab);
    if (!instance) {
        return nullptr;
    }
    if (parent) {
        instance->GetTransform().SetParent(parent, true);
    }
    instance->GetGameObject().SetActive(true);
    instance->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    return instance;
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* prefab, engine::Vector3 position) {
    RecylableObject* instance = Obtain(prefab);
    if (!instance) {
        return nullptr;
    }
    instance->GetGameObject().SetActive(true);
    instance->GetTransform().SetPosition(position);
    return instance;
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* prefab, engine::Vector3 position,
                                          engine::Quaternion rotation) {
    RecylableObject* instance = SpawnObject(prefab, position);
    if (instance) {
        instance->GetTransform().SetRotation(rotation);
    }
    return instance;
}

}  // namespace NimloExtension::Common
