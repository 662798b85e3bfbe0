#pragma once

#include "bots/CarryingState.h"
#include "bots/CharacterAnimState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

// Sets the figure's animator parameters. Sits on the figure's model next to its Animator; a
// model without one accepts every request and shows nothing.
class CharacterAnimationController : public engine::Behaviour {
public:
    void Awake() override;

    // Only a change of state reaches the animator, so bots may ask every frame.
    void ChangeAnimation(CharacterAnimState state);
    // Always re-sent, even when unchanged: the graph re-enters the pose on every trigger.
    void ChangeCarryingState(CarryingState carryingState);

    CharacterAnimState CurrentState() const { return currentState; }

private:
    engine::Ref<engine::Animator> animator;
    CharacterAnimState currentState = CharacterAnimState::Idle;
    int stateTypeHash = 0;
    int carryStateHash = 0;
    int onChangeStateHash = 0;
};
