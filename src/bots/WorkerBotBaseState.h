#pragma once

#include "foundation/BaseState.h"

class WorkerBot;

// The common base of the worker's states: entering a state starts with looking for where to
// go in it.
class WorkerBotBaseState : public NimloExtension::Common::BaseState<WorkerBot> {
public:
    void Enter() override {
        BaseState::Enter();
        GetNewTarget();
    }

    // Overridable, after the BaseState operations; the base looks for nothing.
    virtual void GetNewTarget() {}
};
