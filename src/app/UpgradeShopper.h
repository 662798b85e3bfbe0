#pragma once

#include "platform/core/Ref.h"

namespace engine {
class World;
}  // namespace engine
struct AutoplayGoal;
class StickDriver;
class UpgradeGUI;

// Buys an upgrade level for the scripted player the way a person does, one tap a frame: the
// play screen's upgrade button, the record's tab, the mouse wheel over the list until the
// record's row shows in full, then the row's coin or ad button. The errand's own test says
// when the level is bought; the shopper only taps.
class UpgradeShopper {
public:
    UpgradeShopper(engine::World& world, StickDriver& stick) : world(world), stick(stick) {}

    // A new errand: nothing of it tapped yet.
    void Begin() { boughtTapped = false; }
    // The next tap towards buying `goal`'s level, or none while the screen animates or the
    // purchase is under way.
    void Step(const AutoplayGoal& goal);

private:
    UpgradeGUI* Screen();
    void OpenScreen();

    engine::World& world;
    StickDriver& stick;
    engine::Ref<UpgradeGUI> screen;
    // The buy button was tapped: the level (or the ad) is on its way.
    bool boughtTapped = false;
};
