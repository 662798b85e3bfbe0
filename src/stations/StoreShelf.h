#pragma once

#include <vector>

#include "goods/ProductContainer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "stations/CustomerSlot.h"

class CustomerBot;

// Where customers pick up goods: one pile (filled by the player and worker bots) and a short
// row of standing spots in front of it, each held by at most one customer. The shelf sells
// the product kind of its pile.
class StoreShelf : public engine::Behaviour {
public:
    // The spot of the first free slot, in order of preference, now held by `customer`. With
    // every slot taken, the last spot, held by nobody: the customer waits there without a
    // claim. Null only for a shelf without spots.
    engine::Transform* Enqueue(CustomerBot* customer);
    // Frees every slot `customer` holds; a customer holding none changes nothing. Customers
    // already standing are not moved up.
    void Dequeue(CustomerBot* customer);
    // One empty slot per standing spot, replacing any slots there were.
    void SetUpCustomerSlots();

    int QueueCount() const { return static_cast<int>(queuePositions.size()); }
    ProductContainer* Container() const { return container.Get(); }
    const std::vector<CustomerSlot>& CustomerSlots() const { return customerSlots; }

    void SetQueuePositions(std::vector<engine::Transform*> positions);
    void SetContainer(ProductContainer* value) { container = value; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("queuePositions", &StoreShelf::queuePositions);
        r.Field("container", &StoreShelf::container).Required();
    }

private:
    std::vector<engine::Ref<engine::Transform>> queuePositions;
    // Built on the first Enqueue; never saved.
    std::vector<CustomerSlot> customerSlots;
    bool slotsBuilt = false;
    engine::Ref<ProductContainer> container;
};
