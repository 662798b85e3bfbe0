#include "bots/StealingState.h"

#include <algorithm>
#include <string>

#include "bots/EscapingState.h"
#include "bots/ThiefBot.h"
#include "goods/MoneyContainer.h"
#include "goods/Product.h"
#include "goods/StackCollector.h"
#include "platform/core/Debug.h"
#include "stations/CashierDesk.h"

void StealingState::Enter() {
    BaseState::Enter();
    isReachDesk = false;
}

void StealingState::LogicUpdate() {
    BaseState::LogicUpdate();
    if (owner->CanInteraction()) {
        isReachDesk = true;
        Grab();
        owner->StateMachine()->ChangeState<EscapingState>();
    }
}

// Up to the desired amount: a pile the player has emptied meanwhile gives what is left, or
// nothing. The pile hands out its held bills (those above what it draws) first.
void StealingState::Grab() {
    const CashierDesk* desk = owner->StealDesk();
    MoneyContainer* money = desk ? desk->GetMoneyContainer() : nullptr;
    const int available = money ? money->ProductCount() : 0;
    const int amount = std::min(owner->DesiredAmount(), available);
    std::vector<Product*> items;
    if (amount > 0) {
        items = money->PopLastObjects(amount).value_or(std::vector<Product*>{});
    }
    engine::Debug::Log(std::to_string(items.size()));
    StackCollector* stack = owner->Collector();
    for (Product* item : items) {
        if (stack) {
            stack->Collect(item);
        } else {
            item->Recyle();
        }
    }
}
