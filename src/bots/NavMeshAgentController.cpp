/*
 * Steers a figure through its NavMeshAgent: switching it on and off, stopping it, sending it on a
 * stroll and knocking it back. Methods that move the figure fetch the agent through one cached
 * lookup and do nothing if there is none. A knock back changes the agent's speeds for a fixed time
 * and restores them in a delayed call, which also reports the end.
 */
#include "bots/NavMeshAgentController.h"

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float KNOCK_BACK_SPEED = 1000.0f;
constexpr float KNOCK_BACK_SECONDS = 2.0f;  // real time
// Area masks hold one bit per area, so the area's index is shifted into place.
constexpr int WALKABLE_AREA_MASK = 1 << engine::NavMesh::WALKABLE_AREA;

}  // namespace

void NavMeshAgentController::Awake() {
    Agent();
}

engine::NavMeshAgent* NavMeshAgentController::Agent() {
    // Looked up on demand, so the other methods also work when called before Awake.
    if (!navMeshAgent) {
        navMeshAgent = GetComponent<engine::NavMeshAgent>();
    }
    return navMeshAgent.Get();
}

void NavMeshAgentController::Active(bool isActive) {
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->SetEnabled(isActive);
    }
}

void NavMeshAgentController::StopMove() {
    if (engine::NavMeshAgent* agent = Agent()) {
        // Heading for its own position ends the walk while the agent stays enabled.
        agent->SetDestination(GetTransform().Position());
    }
}

engine::Vector3 NavMeshAgentController::GetKnockBackPosition(engine::Vector3 direction,
                                                             float range) const {
    const engine::Vector3 origin = GetTransform().Position();
    // Only the direction counts, not its length: (3, 0, 4) with range 10 gives an offset of (6, 0,
    // 8).
    const engine::Vector3 target = origin + direction.Normalized() * range;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::Raycast(origin, target, hit, engine::NavMesh::ALL_AREAS)) {
        return target;
    }
    // Stops one unit short of the edge that was hit: from (0, 0, 0) with a hit at (4, 0, 0) the
    // result is (3, 0, 0).
    return hit.position + (origin - hit.position).Normalized();
}

// t = 0: pushed at KNOCK_BACK_SPEED without turning; t = 2 s (real time, so a paused game
// does not keep the figure racing): old speeds back, then `finish`.
void NavMeshAgentController::KnockBack(const engine::Transform& agent, float range,
                                       std::function<void()> finish) {
    engine::NavMeshAgent* ownAgent = Agent();
    if (!ownAgent) {
        // Without an agent finish is never called, so a caller must not depend on it.
        return;
    }
    ownAgent->SetDestination(
        GetKnockBackPosition(GetTransform().Position() - agent.Position(), range));
    const float previousSpeed = ownAgent->Speed();
    const float previousAngularSpeed = ownAgent->AngularSpeed();
    ownAgent->SetSpeed(KNOCK_BACK_SPEED);
    ownAgent->SetAngularSpeed(0.0f);
    engine::Ref<engine::NavMeshAgent> pushed = ownAgent;
    engine::Tweens::DelayedCall(KNOCK_BACK_SECONDS, [pushed, previousSpeed, previousAngularSpeed,
                                                     finish = std::move(finish)] {
        // The figure may have been destroyed meanwhile (a map change); then nothing is left
        // to restore or to report.
        engine::NavMeshAgent* restored = pushed.Get();
        if (!restored) {
            return;
        }
        restored->SetSpeed(previousSpeed);
        engine::Debug::Log("Prev speed: " + std::to_string(previousSpeed));
        restored->SetAngularSpeed(previousAngularSpeed);
        if (finish) {
            finish();
        }
    });
}

void NavMeshAgentController::StrollWithin(float radius) {
    engine::NavMeshAgent* agent = Agent();
    if (!agent) {
        return;
    }
    // The point may lie above or below the floor, so it is moved to walkable ground within radius
    // of it. If there is none, the old destination stays.
    const engine::Vector3 point =
        GetTransform().Position() + engine::Random::InsideUnitSphere() * radius;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, hit, radius, WALKABLE_AREA_MASK)) {
        agent->SetDestination(hit.position);
    }
}

engine::Vector3 NavMeshAgentController::NearestWalkable(engine::Vector3 position,
                                                        float radius) const {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(position, hit, radius, WALKABLE_AREA_MASK)) {
        return hit.position;
    }
    // Nothing walkable in reach returns the input unchanged, which a caller cannot tell from a
    // hit.
    return position;
}
