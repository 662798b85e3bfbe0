#pragma once

#include "foundation/BaseState.h"

class ThiefBot;

// Walking to the thief slot of the robbed desk. On arrival (an action tick there) the thief
// grabs once, up to its desired amount of bills, and runs at once, empty-handed or not.
class StealingState : public NimloExtension::Common::BaseState<ThiefBot> {
public:
    void Enter() override;
    void LogicUpdate() override;

    bool IsReachDesk() const { return isReachDesk; }

private:
    void Grab();

    bool isReachDesk = false;
};
