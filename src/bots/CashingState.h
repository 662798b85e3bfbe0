#pragma once

#include "foundation/BaseState.h"

class CashierBot;
namespace engine {
class Transform;
}

// Standing at the desk's working spot: on every action tick once there, the desk is told it
// has a cashier, and the cashier turns a little further towards the spot's facing.
class CashingState : public NimloExtension::Common::BaseState<CashierBot> {
public:
    // Fraction of the remaining turn per second of frame time, applied once per tick.
    static constexpr float TURN_RATE = 15.0f;

    void Enter() override;
    void LogicUpdate() override;

private:
    void TurnTowards(const engine::Transform& slot);
};
