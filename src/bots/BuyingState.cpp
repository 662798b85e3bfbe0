/*
 * Works through a customer's order list one line at a time. The state keeps just the index of the
 * current line; the quantities live in the owner's list and are changed there. Entering finds the
 * starting line, after which each update either asks for a shelf or moves one product from shelf
 * to stack. Each product taken is counted in CollectOrder, and the last one of a line leads
 * through CompleteCurrentOrder to the next shelf or to QueingState.
 */
#include "bots/BuyingState.h"

#include "bots/CustomerBot.h"
#include "bots/QueingState.h"
#include "flow/MartManager.h"
#include "foundation/ServiceLocator.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/StackCollector.h"
#include "stations/StoreShelf.h"
#include "ui/RequirementDisplay.h"

void BuyingState::Enter() {
    CustomerBotBaseState::Enter();
    CheckRequirements();
}

// Lines are filled strictly in list order, so the complete ones form the front of the list and
// the index lands on the first incomplete line. A customer with nothing left to take (a
// restored one, or one with an empty list) queues at once and never looks for a shelf.
void BuyingState::CheckRequirements() {
    currentOrderIndex = 0;
    const std::vector<ProductRequirement>& orders = owner->Orders();
    // With lines at 2/2, 0/3 and 0/1 one line is counted as complete, so the index becomes 1, the
    // second line.
    for (const ProductRequirement& line : orders) {
        if (line.CurrentQuantity >= line.TotalQuantity) {
            ++currentOrderIndex;
        }
    }
    // An index equal to the size has no line behind it and CurrentOrder() would throw from at(),
    // so this return must come before the two calls below.
    if (currentOrderIndex >= static_cast<int>(orders.size())) {
        owner->StateMachine()->ChangeState<QueingState>();
        return;
    }
    ShowCurrentOrder();
    GetNewTarget();
}

void BuyingState::GetNewTarget() {
    auto* mart = NimloExtension::Common::ServiceLocator::Instance()->GetService<MartManager>(true);
    StoreShelf* shelf = nullptr;
    if (const ProductData* product = CurrentOrder().Product) {
        shelf = mart->GetStore(product->ID());
    }
    // Stored even when null: this drops the previous line's shelf, and LogicUpdate takes null as
    // the sign to ask again.
    owner->SetTargetStore(shelf);
    if (shelf) {
        owner->SetDestination(shelf->Enqueue(owner));
    }
}

void BuyingState::LogicUpdate() {
    CustomerBotBaseState::LogicUpdate();
    StoreShelf* shelf = owner->TargetStore();
    if (!shelf) {
        GetNewTarget();
        return;
    }
    if (!owner->CanInteraction()) {
        return;
    }
    ProductContainer* pile = shelf->Container();
    StackCollector* stack = owner->Collector();
    // Both ends are checked before the pop, so no product leaves the pile while the stack has no
    // room for it.
    if (!pile || !stack || !pile->CanPopObject() || !stack->CanCollect()) {
        return;
    }
    if (Product* product = pile->PopLastObject()) {
        stack->Collect(product);
        CollectOrder();
    }
}

void BuyingState::CollectOrder() {
    ProductRequirement& line = CurrentOrder();
    ++line.CurrentQuantity;
    if (line.CurrentQuantity >= line.TotalQuantity) {
        CompleteCurrentOrder();
    } else {
        ShowCurrentOrder();
    }
}

void BuyingState::CompleteCurrentOrder() {
    ++currentOrderIndex;
    // The spot must be given up before GetNewTarget replaces TargetStore(), or the old shelf would
    // never be told that this customer has left.
    if (StoreShelf* shelf = owner->TargetStore()) {
        shelf->Dequeue(owner);
    }
    if (currentOrderIndex >= static_cast<int>(owner->Orders().size())) {
        owner->StateMachine()->ChangeState<QueingState>();
        return;
    }
    ShowCurrentOrder();
    GetNewTarget();
}

void BuyingState::Exit() {
    CustomerBotBaseState::Exit();
    if (RequirementDisplay* display = owner->OrderDisplay()) {
        display->GetGameObject().SetActive(false);
    }
}

ProductRequirement& BuyingState::CurrentOrder() const {
    return owner->Orders().at(currentOrderIndex);
}

void BuyingState::ShowCurrentOrder() const {
    if (RequirementDisplay* display = owner->OrderDisplay()) {
        display->UpdateOrder(CurrentOrder());
    }
}
