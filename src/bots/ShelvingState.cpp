/*
 * Unloads the worker's stack pile by pile against a time limit. Each frame either looks for a
 * target or tries one hand-over at the current one, then decides whether the worker stays in this
 * state.
 */
#include "bots/ShelvingState.h"

#include "bots/CollectingState.h"
#include "bots/RecylingState.h"
#include "bots/WorkerBot.h"
#include "flow/MartManager.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/Time.h"

void ShelvingState::Enter() {
    WorkerBotBaseState::Enter();
    // Time spent in other states must not count against the limit, so it starts afresh here.
    lastTimeActing = engine::Time::GameTime();
}

void ShelvingState::LogicUpdate() {
    WorkerBotBaseState::LogicUpdate();
    if (owner->WorkPlaceTarget()) {
        InteractionCalculating();
    } else {
        GetNewTarget();
    }
    CheckToChangeState();
}

void ShelvingState::GetNewTarget() {
    MartManager* mart = WorkerBot::Mart();
    ProductWorkPlace* place = mart ? mart->GetNearestInputWorkPlace(*owner->Collector()) : nullptr;
    owner->SetWorkPlaceTarget(place);
    owner->SetDestination(place ? place->WorkerSlot() : nullptr);
}

// Reaching a pile that accepts goods restarts the time limit, even when the worker carries
// none of its product any more: then it looks for the next pile.
void ShelvingState::InteractionCalculating() {
    if (!owner->CanInteraction()) {
        return;
    }
    ProductContainer* pile = owner->WorkPlaceTarget()->Container();
    if (pile && pile->ProductData() && pile->CanPushProduct()) {
        lastTimeActing = engine::Time::GameTime();
        if (Product* product = owner->Collector()->Pop(pile->ProductData()->ID())) {
            pile->Push(product);
            return;
        }
    }
    // Reached too when the pile takes no goods; the time limit then keeps running.
    GetNewTarget();
}

// Emptiness is tested first, so placing the last good leads to collecting even when time is up.
// After an accepted visit at 100 s, 115 s still passes and anything later recycles.
void ShelvingState::CheckToChangeState() {
    if (owner->Collector()->IsEmpty()) {
        owner->StateMachine()->ChangeState<CollectingState>();
    } else if (engine::Time::GameTime() > lastTimeActing + MAX_TIME_SHELVING) {
        owner->StateMachine()->ChangeState<RecylingState>();
    }
}
