/*
 * Creates the cashier's state machine and, START_DELAY seconds later, moves it into CashingState;
 * the delayed call holds a Ref, so nothing happens if the cashier no longer exists by then.
 */
#include "bots/CashierBot.h"

#include "bots/CashingState.h"
#include "platform/tween/Tweens.h"

void CashierBot::Awake() {
    Bot<CashierBot>::Awake();
    CreateStateMachine();
    engine::Ref<CashierBot> self(this);
    engine::Tweens::DelayedCall(START_DELAY, [self] {
        if (CashierBot* cashier = self.Get()) {
            cashier->StateMachine()->ChangeState<CashingState>();
        }
    });
}

std::string CashierBot::StateName() const {
    const Machine* machine = StateMachine();
    return machine ? machine->CurrentStateName() : "";
}
