#pragma once

#include "foundation/BaseState.h"

class ThiefBot;

// Running for an exit point with the money. The thief first freezes while the camera shows it
// to the player; when the camera is back the player takes out the net and the thief runs.
// Reaching the exit loses the money for good.
class EscapingState : public NimloExtension::Common::BaseState<ThiefBot> {
public:
    void Enter() override;
    void LogicUpdate() override;
};
