#include "platform/nav/NavAgentDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavPoint.h"
#include "platform/nav/NavRuntime.h"

namespace engine {

namespace {

// A transform further than this from where the last step put it was moved by a script.
constexpr float MOVED_BY_SCRIPT = 1e-3f;
// Below this speed the heading is the last few centimetres of homing in on the target, so
// the object keeps the rotation it walked with (the game also counts it as standing).
constexpr float MIN_TURNING_SPEED = 0.1f;
constexpr int MAX_STRAIGHT_PATH = 256;
// Metres per second below which an agent counts as standing.
constexpr float STANDING_SPEED = 0.01f;
// A neighbour closer than this many of the agent's radii calls for avoidance sampling; past
// it the two cannot meet before the next steps have seen them closing in.
constexpr float NEAR_NEIGHBOUR_RADII = 6.0f;
// Bodies count as touching once they sink into each other by more than this share of their
// radii; the crowd's collision pass leaves neighbours in a line just short of clear.
constexpr float TOUCH_SLACK = 0.05f;

const dtQueryFilter& AllAreas() {
    static const dtQueryFilter filter;
    return filter;
}

Vector3 PlacementExtents(const NavMeshAgent& agent, const NavRuntime& runtime) {
    const NavMeshBuildSettings& settings = runtime.Settings();
    const float reach = settings.placementDistance;
    return {reach, std::max(agent.Height(), settings.agentHeight), reach};
}

bool NearestOnMesh(const NavRuntime& runtime, Vector3 position, Vector3 halfExtents, dtPolyRef& ref,
                   Vector3& point) {
    if (!runtime.Mesh()) {
        return false;
    }
    NavPoint nearest(position);
    ref = 0;
    runtime.Mesh()->Query()->findNearestPoly(NavPoint(position), NavPoint(halfExtents), &AllAreas(),
                                             &ref, nearest);
    point = NavPoint::ToVector(nearest);
    return ref != 0;
}

// The length of the path through the crowd's steering corners; false when the path goes on
// beyond them.
bool CornerRun(const dtCrowdAgent& crowdAgent, float& length) {
    length = 0.0f;
    if (crowdAgent.ncorners == 0) {
        return true;
    }
    const float* previous = crowdAgent.npos;
    for (int i = 0; i < crowdAgent.ncorners; ++i) {
        const float* corner = &crowdAgent.cornerVerts[i * 3];
        length += dtVdist(previous, corner);
        previous = corner;
    }
    return (crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

// dtCrowd scales the speed by this within two radii of the end of the path.
float DetourSlowDown(const dtCrowdAgent& crowdAgent) {
    const float radius = crowdAgent.params.radius * 2.0f;
    if (radius <= 0.0f || crowdAgent.ncorners == 0) {
        return 1.0f;
    }
    const float* last = &crowdAgent.cornerVerts[(crowdAgent.ncorners - 1) * 3];
    return std::min(1.0f, dtVdist2D(crowdAgent.npos, last) / radius);
}

bool IsPendingState(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavAgentDriver::FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params) {
    params = dtCrowdAgentParams{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // Detour's sample values: neighbours and walls within 12 radii shape the avoidance, and
    // the path is shortened by what is visible within 30.
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    // No separation: dtCrowd clamps the pushed velocity by the square of the overshoot, so
    // any agent within the query range slows its neighbours down (to 40% at 3 m). Avoidance
    // and the crowd's collision pass keep agents apart on their own.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
}

bool NavAgentDriver::Place(NavMeshAgent& agent, NavRuntime& runtime, Vector3 position,
                           bool warnIfFar) {
    dtCrowd* crowd = runtime.Crowd();
    if (!crowd) {
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 point;
    if (!NearestOnMesh(runtime, position, PlacementExtents(agent, runtime), ref, point)) {
        // Remembered so that a script moving the object onto the mesh places it there.
        agent.writtenPosition = position;
        if (warnIfFar && !agent.placementReported) {
            agent.placementReported = true;
            Debug::LogWarning(fmt::format(
                "Navigation: agent '{}' is not close enough to the navigation mesh to be placed "
                "(no mesh within {} m of ({}, {}, {}))",
                agent.GetGameObject().Path(), runtime.Settings().placementDistance, position.x,
                position.y, position.z));
        }
        return false;
    }
    dtCrowdAgentParams params;
    FillParams(agent, params);
    const int index = crowd->addAgent(NavPoint(point), &params);
    if (index < 0) {
        agent.writtenPosition = position;
        if (agent.placementReported) {
            return false;
        }
        agent.placementReported = true;
        Debug::LogWarning(fmt::format(
            "Navigation: the crowd is full ({} agents), so agent '{}' stays off the mesh; "
            "raise NavMeshBuildSettings.maxAgents",
            crowd->getAgentCount(), agent.GetGameObject().Path()));
        return false;
    }
    agent.crowdIndex = index;
    agent.placementReported = false;
    agent.needsFullStep = true;
    WritePosition(agent, point);
    return true;
}

void NavAgentDriver::Unplace(NavMeshAgent& agent, NavRuntime& runtime) {
    if (agent.crowdIndex >= 0 && runtime.Crowd()) {
        runtime.Crowd()->removeAgent(agent.crowdIndex);
    }
    agent.crowdIndex = -1;
}

void NavAgentDriver::Rejoin(NavMeshAgent& agent, NavRuntime& runtime) {
    if (!Place(agent, runtime, agent.GetTransform().Position(), true)) {
        return;
    }
    if (agent.hasDestination && !agent.drivenByVelocity) {
        agent.lastRequestFailed = !Request(agent, runtime, agent.requestedTarget);
    }
}

void NavAgentDriver::ForgetPath(NavMeshAgent& agent) {
    agent.hasDestination = false;
    agent.lastRequestFailed = false;
    agent.drivenByVelocity = false;
}

void NavAgentDriver::StopFollowing(NavMeshAgent& agent, NavRuntime& runtime) {
    if (agent.crowdIndex >= 0) {
        runtime.Crowd()->resetMoveTarget(agent.crowdIndex);
    }
}

bool NavAgentDriver::Request(NavMeshAgent& agent, NavRuntime& runtime, Vector3 target) {
    dtPolyRef ref = 0;
    Vector3 point;
    if (agent.crowdIndex < 0 ||
        !NearestOnMesh(runtime, target, PlacementExtents(agent, runtime), ref, point)) {
        return false;
    }
    runtime.Crowd()->requestMoveTarget(agent.crowdIndex, ref, NavPoint(point));
    agent.requestedTarget = target;
    agent.destination = point;
    agent.hasDestination = true;
    agent.lastRequestFailed = false;
    agent.drivenByVelocity = false;
    return true;
}

void NavAgentDriver::BeforeStep(NavMeshAgent& agent, NavRuntime& runtime) {
    const Vector3 position = agent.GetTransform().Position();
    if ((position - agent.writtenPosition).SqrMagnitude() > MOVED_BY_SCRIPT * MOVED_BY_SCRIPT) {
        Unplace(agent, runtime);
        if (!Place(agent, runtime, position, true)) {
            return;
        }
        if (agent.hasDestination && !agent.drivenByVelocity) {
            agent.lastRequestFailed = !Request(agent, runtime, agent.requestedTarget);
        }
    }
    if (agent.crowdIndex < 0) {
        return;
    }
    dtCrowdAgent* crowdAgent = runtime.Crowd()->getEditableAgent(agent.crowdIndex);
    FillParams(agent, crowdAgent->params);
    crowdAgent->params.maxSpeed = SpeedLimit(agent, runtime);
    if (AtRest(agent, *crowdAgent, runtime)) {
        runtime.HoldStill(agent.crowdIndex);
        return;
    }
    agent.needsFullStep = false;
    if (Standing(agent, *crowdAgent)) {
        // It wants no velocity, so sampling velocities around it is wasted: walkers still
        // steer round it, and the crowd's collision pass still keeps bodies apart.
        crowdAgent->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    } else {
        ChooseAvoidance(*crowdAgent);
    }
}

bool NavAgentDriver::Standing(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent) {
    // Stopped, arrived, or with nowhere to go, and already still.
    const bool meansToStand =
        crowdAgent.params.maxSpeed <= 0.0f || (!agent.hasDestination && !agent.drivenByVelocity);
    return meansToStand && dtVlenSqr(crowdAgent.vel) < STANDING_SPEED * STANDING_SPEED;
}

bool NavAgentDriver::AtRest(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent,
                            NavRuntime& runtime) {
    // A standing agent has nothing to plan, steer or avoid: walkers still steer round it and
    // push themselves off it. One just placed or moved by hand (its neighbours are not known
    // there), one that overlaps a neighbour of its last full step, and one whose ground a
    // carving has just rebuilt take a full step, so that the crowd sets them right; so does
    // one that a walker has run into (FreeHeldNeighbours).
    return Standing(agent, crowdAgent) && !agent.needsFullStep &&
           crowdAgent.state == DT_CROWDAGENT_STATE_WALKING &&
           !IsPendingState(crowdAgent.targetState) && !Touching(crowdAgent, *runtime.Crowd()) &&
           runtime.Mesh()->Query()->isValidPolyRef(crowdAgent.corridor.getFirstPoly(), &AllAreas());
}

void NavAgentDriver::ChooseAvoidance(dtCrowdAgent& crowdAgent) {
    if (crowdAgent.nneis == 0) {
        crowdAgent.params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        return;
    }
    // The crowd keeps the neighbours nearest first, with squared distances. With nobody near,
    // sampling would only find the velocity the agent already wants: the path keeps it off
    // the walls, and a walker coming closer turns the sampling back on a step later.
    const float reach = crowdAgent.params.radius * NEAR_NEIGHBOUR_RADII;
    if (crowdAgent.neis[0].dist > reach * reach) {
        crowdAgent.params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    }
}

bool NavAgentDriver::Touching(const dtCrowdAgent& crowdAgent, dtCrowd& crowd) {
    for (int i = 0; i < crowdAgent.nneis; ++i) {
        if (Overlap(crowdAgent, *crowd.getAgent(crowdAgent.neis[i].idx))) {
            return true;
        }
    }
    return false;
}

bool NavAgentDriver::Overlap(const dtCrowdAgent& a, const dtCrowdAgent& b) {
    const float bodies = (a.params.radius + b.params.radius) * (1.0f - TOUCH_SLACK);
    return dtVdist2DSqr(a.npos, b.npos) < bodies * bodies;
}

void NavAgentDriver::FreeHeldNeighbours(const NavMeshAgent& agent, NavRuntime& runtime) {
    if (agent.crowdIndex < 0) {
        return;
    }
    dtCrowd& crowd = *runtime.Crowd();
    const dtCrowdAgent& walker = *crowd.getAgent(agent.crowdIndex);
    if (walker.state != DT_CROWDAGENT_STATE_WALKING) {
        return;
    }
    for (int i = 0; i < walker.nneis; ++i) {
        const int slot = walker.neis[i].idx;
        const dtCrowdAgent& neighbour = *crowd.getAgent(slot);
        if (neighbour.state == DT_CROWDAGENT_STATE_INVALID && Overlap(walker, neighbour)) {
            runtime.LetGo(slot);
        }
    }
}

float NavAgentDriver::SpeedLimit(const NavMeshAgent& agent, const NavRuntime& runtime) {
    if (agent.isStopped) {
        return 0.0f;
    }
    const dtCrowdAgent& crowdAgent = *runtime.Crowd()->getAgent(agent.crowdIndex);
    if (!agent.hasDestination || agent.drivenByVelocity ||
        crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return agent.speed;
    }
    float remaining = 0.0f;
    if (!CornerRun(crowdAgent, remaining)) {
        return agent.speed;
    }
    const float slack = remaining - agent.stoppingDistance;
    if (slack <= ARRIVAL_TOLERANCE) {
        return 0.0f;
    }
    if (!agent.autoBraking) {
        return agent.speed;
    }
    // The speed from which the agent still stops within `slack` at its acceleration. Detour
    // multiplies whatever limit we set by its own slow-down near the end; dividing that out
    // keeps the two from compounding into a crawl.
    const float braking = std::sqrt(2.0f * std::max(agent.acceleration, 0.0f) * slack);
    const float slowDown = DetourSlowDown(crowdAgent);
    return slowDown > 0.0f ? std::min(agent.speed, braking / slowDown) : agent.speed;
}

void NavAgentDriver::AfterStep(NavMeshAgent& agent, NavRuntime& runtime, float deltaTime) {
    if (agent.crowdIndex < 0) {
        return;
    }
    const dtCrowdAgent& crowdAgent = *runtime.Crowd()->getAgent(agent.crowdIndex);
    if (agent.hasDestination && !agent.drivenByVelocity &&
        (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED ||
         crowdAgent.targetState == DT_CROWDAGENT_TARGET_NONE)) {
        agent.lastRequestFailed = true;
    }
    WritePosition(agent, NavPoint::ToVector(crowdAgent.npos));
    TurnTowards(agent, NavPoint::ToVector(crowdAgent.vel), deltaTime);
}

bool NavAgentDriver::Pending(const NavMeshAgent& agent, const NavRuntime& runtime) {
    if (agent.crowdIndex < 0 || !agent.hasDestination || agent.drivenByVelocity) {
        return false;
    }
    return IsPendingState(runtime.Crowd()->getAgent(agent.crowdIndex)->targetState);
}

bool NavAgentDriver::Following(const NavMeshAgent& agent, const NavRuntime& runtime) {
    if (agent.crowdIndex < 0 || !agent.hasDestination || agent.drivenByVelocity ||
        agent.lastRequestFailed) {
        return false;
    }
    const unsigned char state = runtime.Crowd()->getAgent(agent.crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || IsPendingState(state);
}

float NavAgentDriver::PathLength(const NavMeshAgent& agent, const NavRuntime& runtime) {
    if (!Following(agent, runtime)) {
        return 0.0f;
    }
    if (Pending(agent, runtime)) {
        return std::numeric_limits<float>::infinity();
    }
    const dtCrowdAgent& crowdAgent = *runtime.Crowd()->getAgent(agent.crowdIndex);
    float length = 0.0f;
    if (CornerRun(crowdAgent, length)) {
        return length;
    }
    // The end lies beyond the steering corners: straighten the whole corridor.
    const dtPathCorridor& corridor = crowdAgent.corridor;
    float points[MAX_STRAIGHT_PATH * 3];
    unsigned char flags[MAX_STRAIGHT_PATH];
    dtPolyRef refs[MAX_STRAIGHT_PATH];
    int count = 0;
    runtime.Mesh()->Query()->findStraightPath(corridor.getPos(), corridor.getTarget(),
                                              corridor.getPath(), corridor.getPathCount(), points,
                                              flags, refs, &count, MAX_STRAIGHT_PATH);
    length = 0.0f;
    for (int i = 1; i < count; ++i) {
        length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    }
    return length;
}

Vector3 NavAgentDriver::Velocity(const NavMeshAgent& agent, const NavRuntime& runtime) {
    if (agent.crowdIndex < 0) {
        return Vector3::Zero();
    }
    return NavPoint::ToVector(runtime.Crowd()->getAgent(agent.crowdIndex)->vel);
}

void NavAgentDriver::DriveAt(NavMeshAgent& agent, NavRuntime& runtime, Vector3 velocity) {
    if (agent.crowdIndex < 0) {
        return;
    }
    const NavPoint value(velocity);
    runtime.Crowd()->requestMoveVelocity(agent.crowdIndex, value);
    // The simulated velocity changes at once, not at the agent's acceleration.
    dtVcopy(runtime.Crowd()->getEditableAgent(agent.crowdIndex)->vel, value);
    agent.drivenByVelocity = true;
}

void NavAgentDriver::MoveBy(NavMeshAgent& agent, NavRuntime& runtime, Vector3 offset) {
    if (agent.crowdIndex < 0) {
        return;
    }
    dtCrowdAgent& crowdAgent = *runtime.Crowd()->getEditableAgent(agent.crowdIndex);
    if (crowdAgent.state != DT_CROWDAGENT_STATE_WALKING) {
        return;
    }
    const Vector3 target = NavPoint::ToVector(crowdAgent.npos) + offset;
    crowdAgent.corridor.movePosition(NavPoint(target), runtime.Mesh()->Query(), &AllAreas());
    dtVcopy(crowdAgent.npos, crowdAgent.corridor.getPos());
    agent.needsFullStep = true;
    WritePosition(agent, NavPoint::ToVector(crowdAgent.npos));
}

bool NavAgentDriver::WarpTo(NavMeshAgent& agent, NavRuntime& runtime, Vector3 position) {
    dtPolyRef ref = 0;
    Vector3 point;
    if (!runtime.Crowd() ||
        !NearestOnMesh(runtime, position, PlacementExtents(agent, runtime), ref, point)) {
        return false;
    }
    Unplace(agent, runtime);
    ForgetPath(agent);
    return Place(agent, runtime, point, false);
}

void NavAgentDriver::WritePosition(NavMeshAgent& agent, Vector3 position) {
    agent.GetTransform().SetPosition(position);
    agent.writtenPosition = position;
}

void NavAgentDriver::TurnTowards(NavMeshAgent& agent, Vector3 velocity, float deltaTime) {
    const Vector3 flat(velocity.x, 0.0f, velocity.z);
    if (agent.angularSpeed <= 0.0f || flat.SqrMagnitude() < MIN_TURNING_SPEED * MIN_TURNING_SPEED) {
        return;
    }
    Transform& transform = agent.GetTransform();
    const Quaternion heading = Quaternion::LookRotation(flat);
    transform.SetRotation(
        Quaternion::RotateTowards(transform.Rotation(), heading, agent.angularSpeed * deltaTime));
}

}  // namespace engine
