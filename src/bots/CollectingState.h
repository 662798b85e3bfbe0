#pragma once

#include "bots/WorkerBotBaseState.h"

class ProductContainer;

// Taking goods from machine output piles, one per action tick, until the stack is full or
// nothing has been picked up for a while.
class CollectingState : public WorkerBotBaseState {
public:
    // The longest the worker keeps collecting without picking anything up.
    static constexpr float MAX_TIME_COLLECTING = 10.0f;  // game seconds

    void Enter() override;
    void LogicUpdate() override;
    // A random output pile with goods; with none the worker stands still and keeps the
    // place it had, so it asks again on each action tick.
    void GetNewTarget() override;

private:
    void TakeFrom(ProductContainer& pile);
    bool ShouldShelve() const;

    float lastTimeActing = 0.0f;  // game seconds
};
