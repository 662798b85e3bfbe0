#pragma once

#include <memory>

#include "bots/BotMover.h"
#include "bots/Character.h"
#include "bots/CharacterAnimationController.h"
#include "foundation/DelayCaller.h"
#include "foundation/StateMachine.h"
#include "platform/core/Transform.h"

// Base of the computer-controlled figures; `T` is the concrete bot class, the owner of its
// states. Every frame the bot re-applies its destination (so it follows a target that moves,
// such as a queue spot) and runs its current state.
template <class T>
class Bot : public Character {
public:
    using Machine = NimloExtension::Common::StateMachine<T>;

    BotMover* Mover() const { return mover.Get(); }
    DelayCaller* Caller() const { return caller.get(); }
    // Null until the concrete bot creates it.
    Machine* StateMachine() const { return stateMachine.get(); }
    engine::Transform* TargetMove() const { return targetMove.Get(); }

    void Awake() override {
        Character::Awake();
        mover = GetComponent<BotMover>();
        if (BotMover* found = mover.Get()) {
            found->OnStopMove.AddListener(this, [this] { OnStopMove(); });
            found->OnStartMove.AddListener(this, [this] { OnStartMove(); });
        }
        caller = std::make_unique<DelayCaller>(ACTION_INTERVAL);
    }

    void OnDestroy() override {
        if (BotMover* found = mover.Get()) {
            found->OnStopMove.RemoveListener(this);
            found->OnStartMove.RemoveListener(this);
        }
        Character::OnDestroy();
    }

    void Update() override {
        UpdateDestination();
        if (stateMachine) {
            stateMachine->CurrentState()->LogicUpdate();
        }
    }

    void FixedUpdate() override {
        if (stateMachine) {
            stateMachine->CurrentState()->PhysicsUpdate();
        }
    }

    // An empty destination means: stand where you are, and count as arrived.
    void SetDestination(engine::Transform* destination) {
        targetMove = destination ? destination : &GetTransform();
    }

    void UpdateDestination() {
        engine::Transform* target = targetMove.Get();
        if (target && mover) {
            mover->SetDestination(target->Position());
        }
    }

    // False while there is no target (none set yet, or it was destroyed): there is nothing
    // to have arrived at.
    bool IsReachedTarget() const {
        const engine::Transform* target = targetMove.Get();
        if (!target || !mover) {
            return false;
        }
        const engine::Vector3 offset = target->Position() - GetTransform().Position();
        return offset.SqrMagnitude() < mover->GetInteractableRange();
    }

    // Paces every bot action at one per ACTION_INTERVAL: the time mark is used up even while
    // the bot is still away from its target.
    bool CanInteraction() { return caller->Call() && IsReachedTarget(); }

    // Overridable, in slot order after those of Character.
    virtual void OnStopMove() { ChangeAnimation(CharacterAnimState::Idle); }
    virtual void OnStartMove() { ChangeAnimation(CharacterAnimState::Run); }

protected:
    static constexpr float ACTION_INTERVAL = 0.1f;  // game seconds

    // Concrete bots call this once, at creation or on their first frame.
    void CreateStateMachine() { stateMachine = std::make_unique<Machine>(static_cast<T*>(this)); }

private:
    void ChangeAnimation(CharacterAnimState state) {
        if (CharacterAnimationController* controller = AnimationController()) {
            controller->ChangeAnimation(state);
        }
    }

    engine::Ref<BotMover> mover;
    std::unique_ptr<DelayCaller> caller;
    std::unique_ptr<Machine> stateMachine;
    engine::Ref<engine::Transform> targetMove;
};
