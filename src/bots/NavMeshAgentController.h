#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

// Drives the navigation-mesh agent on the same object: switching it on and off, stopping,
// and the knock-back push a figure gets when the player bumps into it.
class NavMeshAgentController : public engine::Behaviour {
public:
    void Awake() override;

    // A disabled agent neither moves nor accepts destinations.
    void Active(bool isActive);
    void StopMove();
    // Pushes this figure away from `agent` by up to `range`, at a speed high enough to arrive
    // almost at once; the old speeds come back 2 s of real time later, then `finish` runs.
    void KnockBack(const engine::Transform& agent, float range, std::function<void()> finish);
    // The point `range` along `direction` from here, or one unit short of the mesh edge that
    // blocks the way there.
    engine::Vector3 GetKnockBackPosition(engine::Vector3 direction, float range) const;

    // Found on first use as well as at creation, so a sibling that wakes first still sees it.
    engine::NavMeshAgent* Agent();

protected:
    // Both only look at the first (walkable) area. A point with no mesh within `radius` keeps
    // the agent's destination (stroll) or comes back unchanged (sample).
    void StrollWithin(float radius);
    engine::Vector3 NearestWalkable(engine::Vector3 position, float radius) const;

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
};
