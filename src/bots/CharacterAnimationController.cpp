/*
 * Turns pose requests into animator parameters. Both kinds of request write their integer first
 * and then fire the same trigger, so the new value is in place when the graph reacts. Awake has to
 * run first, as it finds the animator and the parameter hashes.
 */
#include "bots/CharacterAnimationController.h"

#include "bots/CharacterAnimationKey.h"
#include "platform/anim/Animator.h"

void CharacterAnimationController::Awake() {
    animator = GetComponent<engine::Animator>();
    stateTypeHash = engine::Animator::StringToHash(CharacterAnimationKey::StateType);
    carryStateHash = engine::Animator::StringToHash(CharacterAnimationKey::CarryState);
    onChangeStateHash = engine::Animator::StringToHash(CharacterAnimationKey::OnChangeState);
}

void CharacterAnimationController::ChangeAnimation(CharacterAnimState state) {
    // The field starts as Idle, so a first request for Idle sends nothing. The state is recorded
    // even without an animator, and repeating it later is ignored as well.
    if (state == currentState) {
        return;
    }
    currentState = state;
    if (engine::Animator* target = animator.Get()) {
        target->SetInteger(stateTypeHash, static_cast<int>(state));
        target->SetTrigger(onChangeStateHash);
    }
}

void CharacterAnimationController::ChangeCarryingState(CarryingState carryingState) {
    if (engine::Animator* target = animator.Get()) {
        target->SetInteger(carryStateHash, static_cast<int>(carryingState));
        target->SetTrigger(onChangeStateHash);
    }
}
