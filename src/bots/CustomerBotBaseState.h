#pragma once

#include "foundation/BaseState.h"

class CustomerBot;

// The common base of the customer's states; it adds nothing, but lets tools and tests ask
// "is this one of the customer's states" without naming each.
class CustomerBotBaseState : public NimloExtension::Common::BaseState<CustomerBot> {};
