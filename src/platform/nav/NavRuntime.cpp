/*
 * Ties the baked mesh, the Detour crowd on it, the obstacle carver and the agents together. Bake
 * tears the old state down, builds the new mesh and crowd, then lets the agents rejoin; Step
 * brings the carving up to date, updates the crowd and lets the driver work on each agent before
 * and after. The crowd refers to the mesh, so it is always freed first.
 */
#include "platform/nav/NavRuntime.h"

#include <algorithm>

#include <DetourCrowd.h>

#include "platform/nav/NavAgentDriver.h"
#include "platform/nav/NavFloorGeometry.h"
#include "platform/nav/NavMeshAgent.h"

namespace engine {

NavRuntime::NavRuntime() = default;

NavRuntime::~NavRuntime() {
    // Runs before the members are destroyed, so the mesh outlives the crowd that refers to it.
    DropCrowd();
}

bool NavRuntime::SetUpCrowd(dtCrowd& crowd, const NavTileMesh& mesh,
                            const NavMeshBuildSettings& settings) {
    if (!crowd.init(settings.maxAgents, settings.maxAgentRadius, mesh.Mesh())) {
        return false;
    }
    // Detour's "good" avoidance: enough samples that agents pass each other in an aisle
    // without the cost of the finest setting.
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
    return true;
}

bool NavRuntime::Bake(const NavFloorGeometry& floor, const NavMeshBuildSettings& settings,
                      std::string& error) {
    // The old mesh goes before the new one is tried, so a failed bake leaves no mesh and no placed
    // agents.
    Clear();
    auto baked = std::make_unique<NavTileMesh>();
    std::vector<std::vector<NavTileMesh::ObstacleRef>> refs;
    if (!baked->Build(floor, obstacles.BoxesToCarve(settings), refs, settings, error)) {
        obstacles.ForgetCarving();
        return false;
    }
    crowd = dtAllocCrowd();
    if (!crowd || !SetUpCrowd(*crowd, *baked, settings)) {
        DropCrowd();
        obstacles.ForgetCarving();
        error = "could not set up the crowd";
        return false;
    }
    // Mesh, settings and refs are all in place before the agents rejoin, since Rejoin is handed
    // this runtime.
    mesh = std::move(baked);
    bakedSettings = settings;
    obstacles.AdoptBaked(std::move(refs));
    for (NavMeshAgent* agent : agents) {
        NavAgentDriver::Rejoin(*agent, *this);
    }
    return true;
}

void NavRuntime::Clear() {
    for (NavMeshAgent* agent : agents) {
        NavAgentDriver::Unplace(*agent, *this);
    }
    DropCrowd();
    mesh.reset();
    obstacles.ForgetCarving();
}

void NavRuntime::DropCrowd() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
}

void NavRuntime::UpdateObstacles() {
    if (!mesh) {
        return;
    }
    // The baked settings, not newer ones, keep the boxes grown by the agent size the mesh was made
    // for.
    obstacles.Refresh(*mesh, bakedSettings);
    // Refresh only queues requests; this carries them out, so the agents step on a mesh that is up
    // to date.
    mesh->FinishCarving();
}

void NavRuntime::Step(float deltaTime) {
    UpdateObstacles();
    // With a time step of zero the obstacles are still carved, but no agent moves.
    if (!crowd || deltaTime <= 0.0f) {
        return;
    }
    for (NavMeshAgent* agent : agents) {
        NavAgentDriver::BeforeStep(*agent, *this);
    }
    // A pass of its own, so that every agent has been through BeforeStep when the first one is
    // handled here.
    for (NavMeshAgent* agent : agents) {
        NavAgentDriver::FreeHeldNeighbours(*agent, *this);
    }
    crowd->update(deltaTime, nullptr);
    // Held agents must be walking again before AfterStep looks at them.
    ReleaseHeld();
    for (NavMeshAgent* agent : agents) {
        NavAgentDriver::AfterStep(*agent, *this, deltaTime);
    }
}

void NavRuntime::HoldStill(int crowdIndex) {
    dtCrowdAgent* held = crowd->getEditableAgent(crowdIndex);
    // Agents in other states are left alone, because ReleaseHeld would put them back as walking.
    if (!held || held->state != DT_CROWDAGENT_STATE_WALKING) {
        return;
    }
    // dtCrowd runs its phases only for walking agents, yet puts every active one in its
    // neighbour grid, so an agent marked invalid for the update is an obstacle and no more.
    held->state = DT_CROWDAGENT_STATE_INVALID;
    heldSlots.push_back(crowdIndex);
}

void NavRuntime::ReleaseHeld() {
    for (const int slot : heldSlots) {
        crowd->getEditableAgent(slot)->state = DT_CROWDAGENT_STATE_WALKING;
    }
    heldSlots.clear();
}

void NavRuntime::LetGo(int crowdIndex) {
    crowd->getEditableAgent(crowdIndex)->state = DT_CROWDAGENT_STATE_WALKING;
}

// Adding an agent twice lists it once. Without a crowd it just waits in the list until a bake
// rejoins it.
void NavRuntime::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) {
        agents.push_back(&agent);
    }
    if (crowd) {
        NavAgentDriver::Place(agent, *this, agent.GetTransform().Position(), true);
    }
}

void NavRuntime::RemoveAgent(NavMeshAgent& agent) {
    NavAgentDriver::Unplace(agent, *this);
    std::erase(agents, &agent);
}

int NavRuntime::PlacedAgentCount() const {
    return static_cast<int>(std::count_if(agents.begin(), agents.end(),
                                          [](const NavMeshAgent* a) { return a->IsOnNavMesh(); }));
}

}  // namespace engine
