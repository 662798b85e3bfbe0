#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

#include "foundation/RecylableObject.h"
#include "foundation/Singleton.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace NimloExtension::Common {

// The object pool: instances of a template are made once and reused, oldest idle one first.
// Templates are keyed by object name, so two templates of one name share one queue. The pool
// outlives map scenes, so it only takes templates (prefab assets, never woken) as templates:
// a map object given in their place would die with its map and leave the key dangling.
//
// Idle instances are inactive children of the pool's object and keep their fields; every
// reusing class re-initialises in OnSpawn or right after the spawn call. Nothing is ever
// destroyed by the pool and there is no size limit.
class PoolObjects : public Singleton<PoolObjects> {
public:
    // True while a template of that name is registered and still exists.
    bool HasPrefabInPool(const std::string& name) const;
    // Registers `newObject` as the template under its object name.
    void AddToPool(RecylableObject* newObject);
    // The registered template, or null.
    RecylableObject* GetPrefab(const std::string& prefabName) const;

    // The oldest idle instance of that name, activated, else a new copy of its template
    // (at the scene root, at the template's pose); OnSpawn has run on either. Null when
    // neither exists.
    RecylableObject* GetNewObject(const std::string& prefabName);
    // Takes an instance back: queued once, deactivated, put under the pool's object with its
    // world pose kept. Normally reached through RecylableObject::Recyle.
    void DestroyObject(RecylableObject* obj);

    // The spawn family: each registers `prefab` if its name is new, gets an instance and
    // places it. Null, with nothing placed, when `prefab` is null or no instance can be had.
    //
    // Attached to `parent` (when given) keeping its world pose, activated, local position
    // zeroed; local rotation and scale are left as they were.
    RecylableObject* SpawnObject(RecylableObject* prefab, engine::Transform* parent);
    // Activated, then moved to the world position; the parent is left as it was.
    RecylableObject* SpawnObject(RecylableObject* prefab, engine::Vector3 position);
    RecylableObject* SpawnObject(RecylableObject* prefab, engine::Vector3 position,
                                 engine::Quaternion rotation);
    // As SpawnObject(prefab, parent); the instance's component of type T.
    template <class T>
    T* SpawnObject(RecylableObject* prefab, engine::Transform* parent) {
        RecylableObject* instance = SpawnObject(prefab, parent);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    // Attached to `parent` (when given) keeping its world pose, activated, then moved to the
    // world position; the instance's component of type T.
    template <class T>
    T* SpawnObject(RecylableObject* prefab, engine::Vector3 position, engine::Transform* parent) {
        RecylableObject* instance = Obtain(prefab);
        if (!instance) {
            return nullptr;
        }
        if (parent) {
            instance->GetTransform().SetParent(parent, true);
        }
        instance->GetGameObject().SetActive(true);
        instance->GetTransform().SetPosition(position);
        return instance->GetComponent<T>();
    }

private:
    // Registers the template when its name is new, then gets an instance of that name.
    RecylableObject* Obtain(RecylableObject* prefab);

    std::map<std::string, engine::Ref<RecylableObject>> prefabPool;
    std::map<std::string, std::deque<engine::Ref<RecylableObject>>> instantiatedObjects;
    // Names of map objects offered as templates, so each mistake is logged once.
    std::set<std::string> refusedTemplates;
};

}  // namespace NimloExtension::Common
