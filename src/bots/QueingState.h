#pragma once

#include "bots/CustomerBotBaseState.h"

// Waiting in line at a desk with the cash sign up; the desk serves the customer when it is
// first in line and has arrived ("Queing" is the game's spelling).
class QueingState : public CustomerBotBaseState {
public:
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    // Joins the line of a random open desk; with none open, waits where it stands.
    void GetNewTarget();

private:
    bool queued = false;
};
