#pragma once

#include <memory>
#include <string>

#include "foundation/BaseState.h"
#include "foundation/StateFactory.h"
#include "foundation/TypeSlot.h"

namespace NimloExtension::Common {

// The behaviour switch of a bot: a current and a previous state, changed by naming the class
// of the target. A machine starts in a neutral placeholder that does nothing each frame; the
// bot asks for its first real state itself. Nothing guards against changing to the state
// already current: that runs Exit() then Enter() on the same object, which states rely on.
template <class T>
class StateMachine {
public:
    explicit StateMachine(T* owner)
        : neutralPrevState(std::make_unique<BaseState<T>>()),
          neutralCurrentState(std::make_unique<BaseState<T>>()),
          prevState(neutralPrevState.get()),
          currentState(neutralCurrentState.get()),
          factory(owner) {
        currentState->Enter();
    }

    // Exit the current state, then enter S's object (made on first use). An Enter() that asks
    // for another change runs that change to its end before this call returns.
    template <class S>
    void ChangeState() {
        currentStateName = &TypeSlot::NameOf<S>();
        currentState->Exit();
        BaseState<T>* target = factory.template GetState<S>();
        prevState = currentState;
        currentState = target;
        target->Enter();
    }

    // Exit the current state and enter the previous one. PrevState and CurrentStateName are
    // left as they were, so a second call enters the same previous state again.
    void BackToPrevState() {
        currentState->Exit();
        prevState->Enter();
        currentState = prevState;
    }

    BaseState<T>* CurrentState() const { return currentState; }
    void SetCurrentState(BaseState<T>* state) { currentState = state; }
    BaseState<T>* PrevState() const { return prevState; }
    void SetPrevState(BaseState<T>* state) { prevState = state; }
    // The key of the state last entered through ChangeState; for inspection only.
    const std::string& CurrentStateName() const { return *currentStateName; }

private:
    std::unique_ptr<BaseState<T>> neutralPrevState;
    std::unique_ptr<BaseState<T>> neutralCurrentState;
    BaseState<T>* prevState;
    BaseState<T>* currentState;
    StateFactory<T> factory;
    static inline const std::string NO_STATE_NAME;
    const std::string* currentStateName = &NO_STATE_NAME;
};

}  // namespace NimloExtension::Common
