#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace engine {

class NavMeshWorld;
class NavRuntime;

// A figure that walks on the world's navigation mesh, as a DetourCrowd agent: it plans a path
// to its destination, steers along it at up to `speed` with at most `acceleration`, avoids the
// other agents, turns its object towards where it is going at up to `angularSpeed`, and writes
// its object's position and rotation in every navigation step (SystemPhase::PreUpdate).
//
// On top of Detour: it comes to rest `stoppingDistance` short of the destination (with
// `autoBraking` it slows down so that it stops there; without, it brakes only once there),
// and a destination re-applied every frame re-plans only when it moved more than
// REPLAN_DISTANCE or the last request failed, since every Detour request drops the path.
//
// Enabling places the agent on the mesh where its object stands (a warning when no mesh point
// is within the placement distance; it then stays off the mesh until it is moved near it,
// warped or baked for); disabling takes it off and forgets its path. Moving the object's
// transform from a script puts the agent there (snapped to the mesh) and keeps its
// destination.
class NavMeshAgent : public Behaviour {
public:
    static constexpr float REPLAN_DISTANCE = 0.1f;

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value) { acceleration = value; }
    // Degrees per second; 0 leaves the object's rotation alone.
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = value; }
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) { stoppingDistance = value; }
    bool AutoBraking() const { return autoBraking; }
    void SetAutoBraking(bool value) { autoBraking = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Height() const { return height; }
    void SetHeight(float value) { height = value; }

    // Asks for a path to the mesh point nearest `target`; it is planned over the next
    // navigation steps (PathPending). False when the agent is not on the mesh (logged once)
    // or no mesh point is near `target`; the current path, if any, then goes on, and the
    // next call plans anew even for the same target.
    bool SetDestination(Vector3 target);
    // The mesh point the agent is heading for; its own position when it has no destination.
    Vector3 Destination() const;
    bool HasPath() const;
    bool PathPending() const;
    // Along the path; 0 without a destination, infinite while the path is pending.
    float RemainingDistance() const;
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();

    bool IsStopped() const { return isStopped; }
    // Stopping keeps the path (the agent slows to a halt); releasing resumes it.
    void SetIsStopped(bool value);

    // The simulated velocity of the last navigation step.
    Vector3 Velocity() const;
    // Drives the agent at this velocity from now on (on the mesh, still avoiding others),
    // instead of along a path; a later SetDestination hands control back to the path.
    void SetVelocity(Vector3 value);

    // Moves by `offset` at once along the mesh surface, stopping at its edges; the path, if
    // any, follows. For small per-frame steps (a walk driven by a joystick).
    void Move(Vector3 offset);
    // Puts the agent at the mesh point nearest `position` and forgets its path. False when no
    // mesh point is near.
    bool Warp(Vector3 position);
    bool IsOnNavMesh() const { return crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("speed", &NavMeshAgent::speed);
        r.Field("acceleration", &NavMeshAgent::acceleration);
        r.Field("angularSpeed", &NavMeshAgent::angularSpeed);
        r.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
        r.Field("autoBraking", &NavMeshAgent::autoBraking);
        r.Field("radius", &NavMeshAgent::radius);
        r.Field("height", &NavMeshAgent::height);
    }

private:
    friend class NavMeshWorld;
    friend class NavAgentDriver;

    NavRuntime* Runtime() const;
    // Null, with a one-time error naming `operation`, when the agent is off the mesh.
    NavRuntime* RuntimeOnMesh(const char* operation);

    float speed = 3.5f;           // [Limit: >= 0] metres per second
    float acceleration = 8.0f;    // [Limit: >= 0] metres per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;

    bool isStopped = false;
    // Crowd slot while on the mesh; the simulated state lives in the world's crowd.
    int crowdIndex = -1;
    NavMeshWorld* navigation = nullptr;
    // What Detour does not keep: the destination as asked (for the re-plan rule) and on the
    // mesh, whether the last request failed, and whether SetVelocity has taken over.
    Vector3 requestedTarget = Vector3::Zero();
    Vector3 destination = Vector3::Zero();
    bool hasDestination = false;
    bool lastRequestFailed = false;
    bool drivenByVelocity = false;
    // Where the last navigation step put the object, to notice a script moving it.
    Vector3 writtenPosition = Vector3::Zero();
    // Placed or moved by Move since its last full crowd step: it cannot be held at rest
    // before the crowd has looked round it there.
    bool needsFullStep = false;
    // Failed placements and calls that need the mesh complain once per stay off it, not
    // every frame.
    bool placementReported = false;
    bool offMeshReported = false;
};

}  // namespace engine
