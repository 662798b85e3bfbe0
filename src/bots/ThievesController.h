#pragma once

#include "platform/core/Event.h"

// The per-map spawner of thieves. For now only the two class-wide callbacks the player's net
// listens to; the spawning and the thief itself come later.
class ThievesController {
public:
    // A fleeing thief starts to run (after the camera has shown it): the player takes out the net.
    static inline engine::Event<> OnThiefAppear;
    // A thief reached its exit point with the money: the player puts the net away.
    static inline engine::Event<> OnThiefEscape;
};
