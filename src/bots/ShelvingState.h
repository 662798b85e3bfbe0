#pragma once

#include "bots/WorkerBotBaseState.h"

// Putting the carried goods into the nearest input piles that take them; goods no pile has
// accepted for a while go to the recycle bin.
class ShelvingState : public WorkerBotBaseState {
public:
    // The longest the worker keeps trying without reaching a pile that accepts goods.
    static constexpr float MAX_TIME_SHELVING = 15.0f;  // game seconds

    void Enter() override;
    void LogicUpdate() override;
    // The nearest input pile with room for one of the carried products; with none the worker
    // stands still and asks again every frame.
    void GetNewTarget() override;

private:
    void InteractionCalculating();
    void CheckToChangeState();

    float lastTimeActing = 0.0f;  // game seconds
};
