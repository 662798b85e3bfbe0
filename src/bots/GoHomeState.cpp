#include "bots/GoHomeState.h"

#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "foundation/ServiceLocator.h"

void GoHomeState::Enter() {
    CustomerBotBaseState::Enter();
    if (engine::GameObject* emoji = owner->HappyEmoji()) {
        emoji->SetActive(true);
    }
    // Without a manager (a desk tried out on its own) there is no way out: the customer is
    // home where it stands.
    auto* manager =
        NimloExtension::Common::ServiceLocator::Instance()->GetService<CustomerManager>(false);
    owner->SetDestination(manager ? manager->CustomerHomePosition() : nullptr);
}

void GoHomeState::LogicUpdate() {
    CustomerBotBaseState::LogicUpdate();
    if (owner->CanInteraction()) {
        owner->Recyle();
    }
}
