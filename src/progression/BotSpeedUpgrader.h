#pragma once

#include "bots/BotMover.h"
#include "progression/TargetUpgrader.h"

// Applies the staff-speed upgrade to one bot: its walking speed for the level, boost included.
class BotSpeedUpgrader : public TargetUpgrader<BotMover, &BotMover::SetUpgradeLevel> {
public:
    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("mover", &BotSpeedUpgrader::target);
    }
};
