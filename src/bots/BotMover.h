#pragma once

#include "bots/NavMeshAgentController.h"
#include "platform/core/Event.h"

// The walking part of every bot: its speed from the staff speed upgrade, the start/stop
// reports that drive the run animation, and random strolls on the mesh.
class BotMover : public NavMeshAgentController {
public:
    // Reported every frame, not only on a change: listeners filter repeats themselves.
    engine::Event<> OnStopMove;
    engine::Event<> OnStartMove;

    void Update() override;

    // Ignored while the agent is off; bots re-apply their target every frame, so the
    // destination is taken up again once the agent is back on.
    void SetDestination(engine::Vector3 position);
    void SetUpgradeLevel(int level);
    float GetSpeed(int upgradeLevel) const;
    void SetSpeed(float speed);
    // A SQUARED distance: compared with the squared distance to the target, so a bot counts
    // as arrived within sqrt(stoppingDistance^2 + 4) units.
    float GetInteractableRange();
    void MoveToRandomPosition();
    // Where the mesh is nearest to `position` within walkRadius; `position` itself when the
    // mesh has no point that close.
    engine::Vector3 GetReachablePosition(engine::Vector3 position) const;

    bool IsMoving() const { return isMoving; }
    bool WorkerBuffed() const { return workerBuffed; }
    // Worth five upgrade levels; takes effect on the next SetUpgradeLevel.
    void SetWorkerBuffed(bool value) { workerBuffed = value; }

    template <class R>
    static void Reflect(R& r) {
        NavMeshAgentController::Reflect(r);
        r.Field("walkRadius", &BotMover::walkRadius);
        r.Field("baseMovementSpeed", &BotMover::baseMovementSpeed);
        r.Field("speedIncrease", &BotMover::speedIncrease);
    }

private:
    static constexpr float MOVING_SPEED = 0.1f;  // below this a figure counts as standing
    static constexpr int BUFF_LEVELS = 5;

    float walkRadius = 0.0f;
    float baseMovementSpeed = 10.0f;
    float speedIncrease = 0.25f;
    bool isMoving = false;
    bool workerBuffed = false;
};
