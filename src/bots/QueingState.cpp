#include "bots/QueingState.h"

#include "bots/CustomerBot.h"
#include "flow/MartManager.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "stations/CashierDesk.h"

void QueingState::Enter() {
    CustomerBotBaseState::Enter();
    engine::Debug::Log("Enter queueing");
    queued = false;
    GetNewTarget();
    owner->RecyleOrderDisplay();
    if (engine::GameObject* emoji = owner->CashEmoji()) {
        emoji->SetActive(true);
    }
}

// With no desk open the customer waits where it stands and asks again every frame: a desk
// opened later takes it in line.
void QueingState::LogicUpdate() {
    CustomerBotBaseState::LogicUpdate();
    if (!queued) {
        GetNewTarget();
    }
}

void QueingState::Exit() {
    CustomerBotBaseState::Exit();
    if (engine::GameObject* emoji = owner->CashEmoji()) {
        emoji->SetActive(false);
    }
}

void QueingState::GetNewTarget() {
    auto* mart = NimloExtension::Common::ServiceLocator::Instance()->GetService<MartManager>(true);
    CashierDesk* desk = mart->GetNearestCashierDesk();
    if (!desk) {
        owner->SetDestination(nullptr);
        return;
    }
    desk->Queue(owner);
    queued = true;
}
