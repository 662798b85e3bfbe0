#pragma once

#include "platform/haptics/HapticPulse.h"

namespace engine {
class Behaviour;
}

// The game's entry to the haptics layer. The game only asks for the soft impact, through
// GameManager::Vibrate, which checks the player's setting first.
class Vibrator {
public:
    static void SoftVibrate();
    // Any pulse with a supporting object that would run timed steps; nothing calls it.
    static void Vibrate(engine::HapticPulse type, engine::Behaviour* support);
};
