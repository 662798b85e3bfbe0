#pragma once

#include "platform/core/Ref.h"
#include "player/PlayerMover.h"
#include "progression/Upgrader.h"

// Applies the player-speed upgrade: the mover's speed for the level, boost included.
class PlayerSpeedUpgrader : public Upgrader {
public:
    void SetUpgradeLevel(int level) override;

    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("mover", &PlayerSpeedUpgrader::mover);
    }

private:
    engine::Ref<PlayerMover> mover;
};
