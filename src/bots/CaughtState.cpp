/*
 * Halts a thief on entry: the emoji goes, the destination is cleared and the mover stopped before
 * the thief is marked as caught.
 */
#include "bots/CaughtState.h"

#include "bots/ThiefBot.h"

void CaughtState::Enter() {
    BaseState::Enter();
    owner->DestroyEmoji();
    owner->SetDestination(nullptr);
    if (BotMover* mover = owner->Mover()) {
        mover->StopMove();
    }
    owner->MarkCaught();
}
