#pragma once

namespace NimloExtension::Common {

// Base of every state of a StateMachine<T>; `T` is the owning bot class. A state object is
// made once per class and machine and reused on every visit, so Enter() is where a state
// re-initialises the fields it uses. States are made with no arguments by the factory.
template <class T>
class BaseState {
public:
    virtual ~BaseState() = default;

    // Overridable, in slot order; overrides call the base first. All but SetOwner do nothing.
    virtual void SetOwner(T* target) { owner = target; }
    virtual void Enter() {}
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void Exit() {}

protected:
    // The bot that owns the machine; it outlives its states. Null in the placeholder states.
    T* owner = nullptr;
};

}  // namespace NimloExtension::Common
