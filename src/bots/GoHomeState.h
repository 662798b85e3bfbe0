#pragma once

#include "bots/CustomerBotBaseState.h"

// Walking out with the box and a smile; back to the pool on arrival.
class GoHomeState : public CustomerBotBaseState {
public:
    void Enter() override;
    void LogicUpdate() override;
};
