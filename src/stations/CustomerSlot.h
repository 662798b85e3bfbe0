#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CustomerBot;

// One standing spot in front of a store shelf and the customer holding it. A plain record,
// not a scene object: the shelf builds one per spot the first time a customer asks.
class CustomerSlot {
public:
    CustomerSlot() = default;
    explicit CustomerSlot(engine::Transform* position);

    engine::Transform* Position() const { return position.Get(); }
    void SetPosition(engine::Transform* value);
    // Empty also once the customer object has been destroyed. A customer returned to its
    // pool without giving the spot back is still alive and still holds it.
    CustomerBot* CurrentCustomer() const { return currentCustomer.Get(); }
    void SetCurrentCustomer(CustomerBot* customer);
    bool IsFree() const { return CurrentCustomer() == nullptr; }

private:
    engine::Ref<engine::Transform> position;
    engine::Ref<CustomerBot> currentCustomer;
};
