#pragma once

#include "player/PlayerMover.h"
#include "progression/TargetUpgrader.h"

// Applies the player-speed upgrade: the mover's speed for the level, boost included.
class PlayerSpeedUpgrader : public TargetUpgrader<PlayerMover, &PlayerMover::SetUpgradeLevel> {
public:
    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("mover", &PlayerSpeedUpgrader::target);
    }
};
