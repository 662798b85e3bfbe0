/*
 * Connects an agent to its world's navigation and guards the calls that scripts make on it.
 * Enabling stores the navigation pointer and joins; disabling leaves and clears it, so queries on
 * a disabled agent fall back to plain values instead of reaching a crowd. Requests and movement go
 * through NavAgentDriver, which works on this object's private state together with the runtime.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgentDriver.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/NavRuntime.h"

namespace engine {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavRuntime* NavMeshAgent::Runtime() const {
    return navigation ? &navigation->Runtime() : nullptr;
}

// A successful call re-arms the error, so an agent that leaves the mesh again is reported again.
NavRuntime* NavMeshAgent::RuntimeOnMesh(const char* operation) {
    NavRuntime* runtime = Runtime();
    if (runtime && IsOnNavMesh()) {
        offMeshReported = false;
        return runtime;
    }
    if (!offMeshReported) {
        offMeshReported = true;
        Debug::LogError(fmt::format(
            "{} can only be called on an active agent that has been placed on a navigation mesh "
            "(agent '{}')",
            operation, GetGameObject().Path()));
    }
    return nullptr;
}

void NavMeshAgent::OnEnable() {
    navigation = &NavMeshWorld::Of(GetWorld());
    navigation->Join(*this);
}

void NavMeshAgent::OnDisable() {
    if (navigation) {
        navigation->Leave(*this);
    }
    // Cleared only after Leave, and Runtime returns null from then on.
    navigation = nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavRuntime* runtime = RuntimeOnMesh("SetDestination");
    if (!runtime) {
        return false;
    }
    // This early return leaves requestedTarget as it was, so small moves add up: at 0.06 per call
    // the second is 0.12 away and plans anew. A NaN target fails the comparison and reaches the
    // check below.
    if (hasDestination && !lastRequestFailed && !drivenByVelocity &&
        Vector3::Distance(target, requestedTarget) <= REPLAN_DISTANCE) {
        return true;
    }
    // Finite comes first, so a NaN or infinite target never gets to the driver. The failure flag
    // disables the shortcut above for the next call.
    if (!Finite(target) || !NavAgentDriver::Request(*this, *runtime, target)) {
        lastRequestFailed = true;
        return false;
    }
    return true;
}

Vector3 NavMeshAgent::Destination() const {
    return hasDestination ? destination : GetTransform().Position();
}

bool NavMeshAgent::HasPath() const {
    const NavRuntime* runtime = Runtime();
    return runtime && NavAgentDriver::Following(*this, *runtime);
}

bool NavMeshAgent::PathPending() const {
    const NavRuntime* runtime = Runtime();
    return runtime && NavAgentDriver::Pending(*this, *runtime);
}

float NavMeshAgent::RemainingDistance() const {
    const NavRuntime* runtime = Runtime();
    return runtime ? NavAgentDriver::PathLength(*this, *runtime) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    if (NavRuntime* runtime = Runtime()) {
        NavAgentDriver::StopFollowing(*this, *runtime);
    }
    // Runs without a runtime too, so a disabled agent also loses its stored destination.
    NavAgentDriver::ForgetPath(*this);
}

void NavMeshAgent::SetIsStopped(bool value) {
    isStopped = value;
}

Vector3 NavMeshAgent::Velocity() const {
    const NavRuntime* runtime = Runtime();
    return runtime ? NavAgentDriver::Velocity(*this, *runtime) : Vector3::Zero();
}

void NavMeshAgent::SetVelocity(Vector3 value) {
    if (NavRuntime* runtime = RuntimeOnMesh("Setting the velocity"); runtime && Finite(value)) {
        NavAgentDriver::DriveAt(*this, *runtime, value);
    }
}

void NavMeshAgent::Move(Vector3 offset) {
    if (NavRuntime* runtime = RuntimeOnMesh("Move"); runtime && Finite(offset)) {
        NavAgentDriver::MoveBy(*this, *runtime, offset);
    }
}

bool NavMeshAgent::Warp(Vector3 position) {
    // Takes the plain runtime, not RuntimeOnMesh, because warping is a way for an agent that is
    // off the mesh to get onto it.
    NavRuntime* runtime = Runtime();
    return runtime && Finite(position) && NavAgentDriver::WarpTo(*this, *runtime, position);
}

}  // namespace engine
