/*
 * Applies script enabling and routine calls by checking the owning object's state first and then
 * handing the work to the world or its routine scheduler.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the early return below, so a behaviour that has not woken or sits on an
    // inactive object keeps the setting without any hook running now.
    enabled = value;
    GameObject& object = GetGameObject();
    World& world = GetWorld();
    if (!awoken || !world.IsLive(object) || !object.ActiveInHierarchy()) {
        return;
    }
    if (value) {
        world.EnableBehaviour(*this);
    } else {
        world.DisableBehaviour(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && GetGameObject().ActiveInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!GetGameObject().ActiveInHierarchy()) {
        Debug::LogWarning("A routine could not be started because the game object '" +
                          GetGameObject().Path() + "' is inactive");
        // The caller gets an empty Coroutine and the routine is dropped unstarted.
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    GetWorld().Routines().Stop(coroutine);
}

void Behaviour::StopAllCoroutines() {
    GetWorld().Routines().StopAll(*this);
}

}  // namespace engine
