/*
 * Sets a hired worker going and keeps its speed in step with the staff boost. Start builds the
 * state machine and subscribes to the boost events; both handlers meet in ApplyBoost, which passes
 * the boost flag and the upgrader's level to the mover.
 */
#include "bots/WorkerBot.h"

#include "bots/CollectingState.h"
#include "data/DataManager.h"
#include "data/UpgradeData.h"
#include "flow/MartManager.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "progression/Upgrader.h"

void WorkerBot::Start() {
    Bot<WorkerBot>::Start();
    // The worker states use the collector without a null check, so no state machine is created
    // without one.
    if (!Collector()) {
        engine::Debug::LogError("Worker " + GetGameObject().Name() +
                                " has no stackCollector: it stays idle");
        return;
    }
    CreateStateMachine();
    StateMachine()->ChangeState<CollectingState>();
    DataManager::OnActiveShelverSpeedBuff.AddListener(this, [this] { OnSpeedBuff(); });
    DataManager::OnDeactiveShelverSpeedBuff.AddListener(this, [this] { OnSpeedDebuff(); });
}

void WorkerBot::OnDestroy() {
    // These events are static and outlive the worker; a listener left behind would call into a
    // destroyed object.
    DataManager::OnActiveShelverSpeedBuff.RemoveListener(this);
    DataManager::OnDeactiveShelverSpeedBuff.RemoveListener(this);
    Bot<WorkerBot>::OnDestroy();
}

// The worker never goes back to a previous state, so the name of the last change is current.
std::string WorkerBot::StateName() const {
    const Machine* machine = StateMachine();
    return machine ? machine->CurrentStateName() : "";
}

void WorkerBot::OnSpeedBuff() {
    engine::Debug::Log("shelver boost");
    ApplyBoost(true);
}

void WorkerBot::OnSpeedDebuff() {
    ApplyBoost(false);
}

MartManager* WorkerBot::Mart() {
    return NimloExtension::Common::ServiceLocator::Instance()->GetService<MartManager>(false);
}

void WorkerBot::ApplyBoost(bool buffed) {
    if (BotMover* mover = workerBotMover.Get()) {
        mover->SetWorkerBuffed(buffed);
        // This is the plain level, without the boost, which travels only as the flag; ending a
        // boost therefore needs no subtraction.
        mover->SetUpgradeLevel(SpeedLevel());
    }
}

int WorkerBot::SpeedLevel() const {
    const Upgrader* upgrader = workerBotSpeedData.Get();
    const UpgradeData* data = upgrader ? upgrader->Data() : nullptr;
    return data ? data->Level() : 0;
}
