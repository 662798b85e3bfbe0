/*
 * Hands out the standing spots in list order, first free one first, from slots built out of
 * queuePositions on first use.
 */
#include "stations/StoreShelf.h"

engine::Transform* StoreShelf::Enqueue(CustomerBot* customer) {
    if (!slotsBuilt) {
        SetUpCustomerSlots();
    }
    for (CustomerSlot& slot : customerSlots) {
        if (slot.IsFree()) {
            slot.SetCurrentCustomer(customer);
            return slot.Position();
        }
    }
    return customerSlots.empty() ? nullptr : customerSlots.back().Position();
}

void StoreShelf::Dequeue(CustomerBot* customer) {
    if (!customer) {
        return;
    }
    // Does not stop at the first match: Enqueue never checks for an earlier claim, so one customer
    // can hold several slots.
    for (CustomerSlot& slot : customerSlots) {
        if (slot.CurrentCustomer() == customer) {
            slot.SetCurrentCustomer(nullptr);
        }
    }
}

void StoreShelf::SetUpCustomerSlots() {
    customerSlots.clear();
    for (const engine::Ref<engine::Transform>& position : queuePositions) {
        customerSlots.emplace_back(position.Get());
    }
    slotsBuilt = true;
}

void StoreShelf::SetQueuePositions(std::vector<engine::Transform*> positions) {
    // Slots already built keep their old spots until SetUpCustomerSlots runs again, which also
    // drops every claim.
    queuePositions.assign(positions.begin(), positions.end());
}
