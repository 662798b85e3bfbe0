/*
 * Sends the cashier to its working spot and keeps the desk staffed. The destination is set once on
 * entry; updates then do nothing until CanInteraction() allows it, and from there on they report
 * to the desk and adjust the facing.
 */
#include "bots/CashingState.h"

#include "bots/CashierBot.h"
#include "platform/core/Debug.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "stations/CashierDesk.h"

void CashingState::Enter() {
    BaseState::Enter();
    CashierWorkPlace* place = owner->WorkPlace();
    if (!place) {
        engine::Debug::LogError("Cashier " + owner->GetGameObject().Name() +
                                " has no workPlace: it serves no desk");
    }
    owner->SetDestination(place ? place->WorkerSlot() : nullptr);
}

void CashingState::LogicUpdate() {
    BaseState::LogicUpdate();
    CashierWorkPlace* place = owner->WorkPlace();
    if (!place || !owner->CanInteraction()) {
        return;
    }
    if (CashierDesk* desk = place->GetCashierDesk()) {
        desk->TurnOnCashier();
    }
    if (const engine::Transform* slot = place->WorkerSlot()) {
        TurnTowards(*slot);
    }
}

void CashingState::TurnTowards(const engine::Transform& slot) {
    engine::Transform& body = owner->GetTransform();
    // At 60 frames a second the factor is 15 / 60 = 0.25, so one call makes a quarter of the
    // remaining turn and the steps shrink as the body nears the slot's facing.
    body.SetRotation(engine::Quaternion::Lerp(body.Rotation(), slot.Rotation(),
                                              engine::Time::DeltaTime() * TURN_RATE));
}
