#include "bots/EscapingState.h"

#include "bots/ThiefBot.h"
#include "bots/ThievesController.h"
#include "goods/StackCollector.h"
#include "progression/TutorialFocus.h"

// t = 0: the emoji pops up, the thief freezes and the camera swings to it; when the camera is
// back with the player (or a later focus took it over): the net comes out and the thief runs,
// the bot base re-applying its destination from the next frame.
void EscapingState::Enter() {
    BaseState::Enter();
    owner->SpawnEmoji();
    ThievesController* controller = ThievesController::Current();
    owner->SetDestination(controller ? controller->GetEscapePosition() : nullptr);
    if (BotMover* mover = owner->Mover()) {
        mover->Active(false);
    }
    const engine::Ref<ThiefBot> thief(owner);
    const auto run = [thief] {
        ThievesController::OnThiefAppear.Invoke();
        // Caught or gone meanwhile, it stays as it is.
        if (thief && !thief->IsCaught()) {
            if (BotMover* mover = thief->Mover()) {
                mover->Active(true);
            }
        }
    };
    if (TutorialFocus* focus = owner->Focus()) {
        focus->Show(run);
    } else {
        run();
    }
}

void EscapingState::LogicUpdate() {
    BaseState::LogicUpdate();
    if (!owner->CanInteraction()) {
        return;
    }
    owner->DestroyEmoji();
    if (StackCollector* stack = owner->Collector()) {
        stack->Clear();
    }
    ThievesController::OnThiefEscape.Invoke();
    owner->Recyle();
}
