#pragma once

#include "bots/WorkerBotBaseState.h"

// Throwing the whole stack into the nearest recycle bin, one good per action tick ("Recyling"
// is the game's spelling). With no bin in the map the worker waits where it stands and looks
// again every frame, so a bin shown later takes the goods.
class RecylingState : public WorkerBotBaseState {
public:
    void LogicUpdate() override;
    void GetNewTarget() override;
};
