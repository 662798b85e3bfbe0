/*
 * Empties the worker's stack into its target bin whenever the worker can interact, searching for a
 * bin while none is set, then sends the worker back to collecting.
 */
#include "bots/RecylingState.h"

#include "bots/CollectingState.h"
#include "bots/WorkerBot.h"
#include "flow/MartManager.h"
#include "goods/StackCollector.h"
#include "stations/RecyleBin.h"

void RecylingState::LogicUpdate() {
    WorkerBotBaseState::LogicUpdate();
    RecyleBinWorkPlace* place = owner->TargetRecyleBin();
    RecyleBin* bin = place ? place->Container() : nullptr;
    if (!bin) {
        GetNewTarget();
    } else if (owner->CanInteraction()) {
        bin->Recyle(*owner->Collector());
    }
    // Checked with or without a bin, so a worker holding nothing never waits for one.
    if (owner->Collector()->IsEmpty()) {
        owner->StateMachine()->ChangeState<CollectingState>();
    }
}

void RecylingState::GetNewTarget() {
    MartManager* mart = WorkerBot::Mart();
    RecyleBinWorkPlace* place = mart ? mart->FindNearestRecyleBin() : nullptr;
    owner->SetTargetRecyleBin(place);
    owner->SetDestination(place ? place->WorkerSlot() : nullptr);
}
