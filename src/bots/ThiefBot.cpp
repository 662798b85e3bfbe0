/*
 * Runs one pooled thief through repeated lives. SetStealDesk opens a life by resetting what the
 * last one left behind and entering StealingState; Recyle closes it and tells the listeners of
 * OnDisapear. In between, isCaught decides whether starting and stopping may still change the
 * pose.
 */
#include "bots/ThiefBot.h"

#include "bots/CarryingState.h"
#include "bots/CaughtState.h"
#include "bots/CharacterAnimationController.h"
#include "bots/EscapingState.h"
#include "bots/StealingState.h"
#include "foundation/PoolObjects.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "stations/CashierDesk.h"
#include "ui/PlayGUI.h"

void ThiefBot::Awake() {
    Bot<ThiefBot>::Awake();
    CreateStateMachine();
}

void ThiefBot::SetStealDesk(CashierDesk* desk) {
    stealDesk = desk;
    // A thief caught in an earlier life still carries the flag, which would keep the move handlers
    // below from changing its pose.
    isCaught = false;
    BotMover* mover = Mover();
    if (mover) {
        mover->Active(true);
    }
    desiredAmount = DESIRED_AMOUNT;
    if (CharacterAnimationController* animation = AnimationController()) {
        animation->ChangeCarryingState(CarryingState::None);
    }
    SetDestination(desk ? desk->ThiefSlot() : nullptr);
    StateMachine()->ChangeState<StealingState>();
    if (mover) {
        mover->SetSpeed(engine::Random::Range(MIN_SPEED, MAX_SPEED));
    }
}

// Only switches the state; isCaught is set separately, through MarkCaught.
void ThiefBot::OnCaught() {
    StateMachine()->ChangeState<CaughtState>();
}

void ThiefBot::Recyle() {
    if (!IsAvailable()) {
        return;
    }
    // Read before the base call gives the object back to the pool, so the effect does not depend
    // on the transform afterwards.
    const engine::Vector3 position = GetTransform().Position();
    Bot<ThiefBot>::Recyle();
    // ThievesController's handler removes its own listener while this call is still running.
    OnDisapear.Invoke();
    SpawnDisapearEffect(position);
}

void ThiefBot::SpawnDisapearEffect(engine::Vector3 position) {
    auto* pool = NimloExtension::Common::PoolObjects::Ins();
    if (pool && disapearEffect) {
        pool->SpawnObject(disapearEffect.Get(), position);
    }
}

void ThiefBot::SpawnEmoji() {
    auto* screen = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (!screen || !emojiPrefab) {
        return;
    }
    // Without an authored follow target the emoji tracks the thief's own transform.
    engine::Transform* target = emojiFollowTarget ? emojiFollowTarget.Get() : &GetTransform();
    emoji = screen->SpawnControlPositionUI<UIPositionControl>(emojiPrefab.Get(), target);
}

void ThiefBot::DestroyEmoji() {
    emoji.Recyle();
}

void ThiefBot::OnStartMove() {
    if (!isCaught) {
        Bot<ThiefBot>::OnStartMove();
    }
}

void ThiefBot::OnStopMove() {
    if (!isCaught) {
        Bot<ThiefBot>::OnStopMove();
    }
}

// A thief never goes back to a previous state, so the name of the last change is current.
std::string ThiefBot::StateName() const {
    const Machine* machine = StateMachine();
    return machine ? machine->CurrentStateName() : "";
}

void ThiefBot::MarkCaught() {
    isCaught = true;
}
