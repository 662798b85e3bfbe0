#pragma once

#include "platform/core/Ref.h"

namespace engine {
class World;
}  // namespace engine
struct AutoplayGoal;
class MartIncomeGUI;
class StickDriver;

// Collects a mart's income for the scripted player the way a person does, one tap a frame:
// the play screen's mart income button, then the row's collect button (its extra button when
// a rewarded video is ready, which costs nothing but the time to watch it). The errand's own
// test says when the income is in; the collector only taps.
class IncomeCollector {
public:
    IncomeCollector(engine::World& world, StickDriver& stick) : world(world), stick(stick) {}

    // A new errand: nothing of it tapped yet.
    void Begin() { collectTapped = false; }
    void Step(const AutoplayGoal& goal);

private:
    MartIncomeGUI* Screen();
    void OpenScreen();

    engine::World& world;
    StickDriver& stick;
    engine::Ref<MartIncomeGUI> screen;
    bool collectTapped = false;
};
