#pragma once

#include "foundation/BaseState.h"

class ThiefBot;

// Netted: the thief stands where it was caught until the player has finished the catch and
// recycles it.
class CaughtState : public NimloExtension::Common::BaseState<ThiefBot> {
public:
    void Enter() override;
};
