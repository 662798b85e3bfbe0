/*
 * Narrows trigger contacts down to catchable thieves for the event's listeners, and switches the
 * net together with its trigger.
 */
#include "player/ThiefCatcher.h"

#include "bots/Character.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "player/ICatchableThief.h"

void ThiefCatcher::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Thief")) {
        return;
    }
    engine::Debug::Log(other.GetGameObject().Name());
    auto* thief = other.GetGameObject().GetComponent<Character>();
    // The tag alone is not enough: listeners get a Character reference, so one must exist.
    if (thief && other.GetGameObject().GetComponent<ICatchableThief>()) {
        OnThiefCaught.Invoke(*thief);
    }
}

void ThiefCatcher::Active(bool isActive) {
    if (net) {
        net->SetActive(isActive);
    }
    GetGameObject().SetActive(isActive);
}
