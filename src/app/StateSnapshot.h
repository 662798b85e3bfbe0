#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Vector2.h"

namespace engine {
class TestAdNetwork;
class World;
}  // namespace engine

// The console's `state`: the whole game as a script checks it after a command (progress,
// player, piles, zones, customers, desks, staff, thieves, the ATM, doors, open screens,
// boosts). It only reads the world.
// Members keep the order documented in docs/automation.md; what does not exist yet (no
// progress store before the splash scene has loaded, no player before the mart has) is null.
class StateSnapshot {
public:
    // `stick` is the joystick value the console holds.
    static engine::Json Of(engine::World& world, engine::Vector2 stick,
                           const engine::TestAdNetwork* adNetwork);
    // The names of the screens showing now (opening, open or still closing), in the order
    // they were first loaded: while one shows, it may cover the joystick and the buttons.
    static engine::Json Screens();
};
