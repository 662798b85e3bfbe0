/*
 * Lets the animal wander on a timer and keeps it near a centre. A stroll starts once more than
 * three game seconds have built up, and the distance check shares that timer.
 */
#include "bots/ChickenBot.h"

#include "platform/core/Time.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshAgent.h"

void ChickenBot::Update() {
    tempTime += engine::Time::DeltaTime();
    if (tempTime > STROLL_INTERVAL) {
        MoveToRandomPosition();
        tempTime = 0.0f;
    }
    const engine::Transform* center = centerPosition.Get();
    engine::NavMeshAgent* agent = Agent();
    if (!center || !agent) {
        return;
    }
    const float distance = engine::Vector3::Distance(GetTransform().Position(), center->Position());
    // Checked after the stroll, so the way back overrides a target picked in the same frame. The
    // timer restarts on each frame spent outside, which holds off new strolls until the animal is
    // within range.
    if (distance > maxDistance) {
        agent->SetDestination(center->Position());
        tempTime = 0.0f;
    }
}

void ChickenBot::MoveToRandomPosition() {
    StrollWithin(walkRadius);
}

engine::Vector3 ChickenBot::GetReachablePosition(engine::Vector3 position) const {
    return NearestWalkable(position, walkRadius);
}
