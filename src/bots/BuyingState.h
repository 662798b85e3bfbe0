#pragma once

#include "bots/CustomerBotBaseState.h"

struct ProductRequirement;

// Fills the order lines strictly in list order: walk to the line's shelf, take one unit per
// action tick while the shelf has goods and the stack has room, free the shelf spot when the
// line is complete, go on to the next line, queue when all are complete.
class BuyingState : public CustomerBotBaseState {
public:
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    void CheckRequirements();
    // Asks the mart for the shelf of the current line; without one the customer waits and
    // asks again every frame.
    void GetNewTarget();
    void CollectOrder();
    void CompleteCurrentOrder();

    int CurrentOrderIndex() const { return currentOrderIndex; }
    ProductRequirement& CurrentOrder() const;

private:
    void ShowCurrentOrder() const;

    int currentOrderIndex = 0;
};
