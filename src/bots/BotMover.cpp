/*
 * Drives the navigation agent for a bot and reports from its actual velocity whether it is
 * walking, so a bot that has a destination but is held still counts as standing.
 */
#include "bots/BotMover.h"

#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

void BotMover::Update() {
    engine::NavMeshAgent* agent = Agent();
    const float speed = agent ? agent->Velocity().Magnitude() : 0.0f;
    isMoving = speed > MOVING_SPEED;
    if (isMoving) {
        OnStartMove.Invoke();
    } else {
        OnStopMove.Invoke();
    }
}

void BotMover::SetDestination(engine::Vector3 position) {
    engine::NavMeshAgent* agent = Agent();
    if (agent && agent->IsActiveAndEnabled()) {
        agent->SetDestination(position);
    }
}

void BotMover::SetUpgradeLevel(int level) {
    SetSpeed(GetSpeed(workerBuffed ? level + BUFF_LEVELS : level));
}

// With the default fields, level 4 gives 10 + 0.25 * 4 = 11; a buffed worker is reckoned at level
// 9 and gets 12.25.
float BotMover::GetSpeed(int upgradeLevel) const {
    return baseMovementSpeed + speedIncrease * static_cast<float>(upgradeLevel);
}

void BotMover::SetSpeed(float speed) {
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->SetSpeed(speed);
    }
}

// A stopping distance of 1.5 gives 2.25 + 4 = 6.25, an arrival within 2.5 units.
float BotMover::GetInteractableRange() {
    engine::NavMeshAgent* agent = Agent();
    const float stoppingDistance = agent ? agent->StoppingDistance() : 0.0f;
    return stoppingDistance * stoppingDistance + 4.0f;
}

void BotMover::MoveToRandomPosition() {
    StrollWithin(walkRadius);
}

engine::Vector3 BotMover::GetReachablePosition(engine::Vector3 position) const {
    return NearestWalkable(position, walkRadius);
}
