/*
 * Fills a worker's stack from output piles, then hands over to ShelvingState. An update looks for
 * a place or, on an action tick, takes one product or looks for another pile. lastTimeActing is
 * renewed on entry and at each pick-up, and drives the time limit.
 */
#include "bots/CollectingState.h"

#include "bots/ShelvingState.h"
#include "bots/WorkerBot.h"
#include "flow/MartManager.h"
#include "goods/StackCollector.h"
#include "platform/core/Time.h"

void CollectingState::Enter() {
    WorkerBotBaseState::Enter();
    lastTimeActing = engine::Time::GameTime();
}

void CollectingState::LogicUpdate() {
    WorkerBotBaseState::LogicUpdate();
    ProductWorkPlace* place = owner->WorkPlaceTarget();
    if (!place) {
        GetNewTarget();
    } else if (owner->CanInteraction()) {
        ProductContainer* pile = place->Container();
        if (pile && pile->CanPopObject()) {
            TakeFrom(*pile);
        } else {
            GetNewTarget();
        }
    }
    // Tested on every update, not just on action ticks, so a worker that finds no pile with goods
    // still leaves in the end.
    if (ShouldShelve()) {
        owner->StateMachine()->ChangeState<ShelvingState>();
    }
}

void CollectingState::GetNewTarget() {
    MartManager* mart = WorkerBot::Mart();
    ProductWorkPlace* place = mart ? mart->GetOutputWorkPlace() : nullptr;
    if (!place) {
        owner->SetDestination(nullptr);
        return;
    }
    owner->SetWorkPlaceTarget(place);
    owner->SetDestination(place->WorkerSlot());
}

void CollectingState::TakeFrom(ProductContainer& pile) {
    StackCollector& stack = *owner->Collector();
    if (!stack.CanCollect()) {
        // Returning before the pop keeps the product on the pile and leaves lastTimeActing as it
        // was.
        return;
    }
    stack.Collect(pile.PopLastObject());
    lastTimeActing = engine::Time::GameTime();
}

bool CollectingState::ShouldShelve() const {
    // After a pick-up at 20 s, a worker with room left moves on once game time passes 30 s.
    return !owner->Collector()->CanCollect() ||
           engine::Time::GameTime() > lastTimeActing + MAX_TIME_COLLECTING;
}
