/*
 * Holds a position and the customer assigned to it; each setter simply replaces the previous
 * value.
 */
#include "stations/CustomerSlot.h"

#include "bots/CustomerBot.h"

CustomerSlot::CustomerSlot(engine::Transform* position) : position(position) {}

void CustomerSlot::SetPosition(engine::Transform* value) {
    position = value;
}

void CustomerSlot::SetCurrentCustomer(CustomerBot* customer) {
    currentCustomer = customer;
}
