/*
 * Moves a pooled object between in use and idle. OnSpawn marks it in use and may start a timed
 * wait that ends in Recyle, which hands the object to the pool.
 */
#include "foundation/RecylableObject.h"

#include "foundation/PoolObjects.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace NimloExtension::Common {

void RecylableObject::OnSpawn() {
    isAvailabe = true;
    if (isAutoRecyle) {
        StartCoroutine(AutoRecyle());
    }
}

void RecylableObject::Recyle() {
    if (!isAvailabe) {
        return;
    }
    // Cleared before the hand-over, so a second call returns at the check above.
    isAvailabe = false;
    if (PoolObjects* pool = PoolObjects::Ins()) {
        pool->DestroyObject(this);
        return;
    }
    engine::Debug::LogError("[Nimlo Extension] No PoolObjects is loaded, so '" +
                            GetGameObject().Path() +
                            "' was only deactivated; place the pool in the first scene");
    GetGameObject().SetActive(false);
}

engine::Routine RecylableObject::AutoRecyle() {
    co_await engine::WaitForSeconds(timeAutoRecyle);
    Recyle();
}

}  // namespace NimloExtension::Common
