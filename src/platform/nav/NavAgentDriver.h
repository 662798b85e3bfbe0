#pragma once

#include "platform/core/Vector3.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;
class NavRuntime;

// Runs a NavMeshAgent on the world's crowd: placing it, its path requests, and what we add
// to every crowd step.
//
// Before the step: a script's move of the object is taken over, and the speed limit is set:
// 0 while stopped or arrived (Detour keeps the path; the agent slows at its acceleration), with
// autoBraking the speed from which it can still stop `stoppingDistance` short of the end.
// An agent at rest (standing, meaning to stay, clear of the others) is held out of the crowd
// update; a walker with nobody near skips the avoidance sampling.
// After it: the path state is read back, the object's position written and its rotation
// turned towards the velocity at up to angularSpeed.
class NavAgentDriver {
public:
    // Within this much of the stopping point the agent counts as arrived.
    static constexpr float ARRIVAL_TOLERANCE = 0.02f;

    static void FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params);

    // Joins the crowd at the mesh point nearest `position`. False when there is none within
    // the placement distance (with a warning when `warnIfFar`) or the crowd is full.
    static bool Place(NavMeshAgent& agent, NavRuntime& runtime, Vector3 position, bool warnIfFar);
    // Leaves the crowd; the destination is kept for a rejoin.
    static void Unplace(NavMeshAgent& agent, NavRuntime& runtime);
    // Placed anew where its object stands (after a bake), heading for its destination again.
    static void Rejoin(NavMeshAgent& agent, NavRuntime& runtime);
    static void ForgetPath(NavMeshAgent& agent);
    // Drops the crowd's move target; the agent slows to a halt.
    static void StopFollowing(NavMeshAgent& agent, NavRuntime& runtime);

    // A Detour move request to the mesh point nearest `target`; false when there is none.
    static bool Request(NavMeshAgent& agent, NavRuntime& runtime, Vector3 target);

    static void BeforeStep(NavMeshAgent& agent, NavRuntime& runtime);
    // After every agent's BeforeStep: a walker lets go of each held neighbour that it
    // overlaps where they stand now, so that the crowd pushes the two apart.
    static void FreeHeldNeighbours(const NavMeshAgent& agent, NavRuntime& runtime);
    static void AfterStep(NavMeshAgent& agent, NavRuntime& runtime, float deltaTime);

    // The Detour request is still being planned.
    static bool Pending(const NavMeshAgent& agent, const NavRuntime& runtime);
    // Heading for a destination whose path is planned or being planned.
    static bool Following(const NavMeshAgent& agent, const NavRuntime& runtime);
    static float PathLength(const NavMeshAgent& agent, const NavRuntime& runtime);
    static Vector3 Velocity(const NavMeshAgent& agent, const NavRuntime& runtime);
    static void DriveAt(NavMeshAgent& agent, NavRuntime& runtime, Vector3 velocity);
    static void MoveBy(NavMeshAgent& agent, NavRuntime& runtime, Vector3 offset);
    static bool WarpTo(NavMeshAgent& agent, NavRuntime& runtime, Vector3 position);

private:
    // Standing with nothing to do: the crowd leaves it out of its update.
    static bool AtRest(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent,
                       NavRuntime& runtime);
    static bool Standing(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent);
    // By the nearest neighbour of the crowd's last step: no velocity sampling with nobody
    // near, Detour's good setting otherwise.
    static void ChooseAvoidance(dtCrowdAgent& crowdAgent);
    // A neighbour of the crowd's last full step overlaps this body where they stand now.
    static bool Touching(const dtCrowdAgent& crowdAgent, dtCrowd& crowd);
    static bool Overlap(const dtCrowdAgent& a, const dtCrowdAgent& b);
    static float SpeedLimit(const NavMeshAgent& agent, const NavRuntime& runtime);
    static void WritePosition(NavMeshAgent& agent, Vector3 position);
    static void TurnTowards(NavMeshAgent& agent, Vector3 velocity, float deltaTime);
};

}  // namespace engine
