/*
 * Hands an upgrade level on to the player's mover, provided there is one.
 */
#include "progression/PlayerSpeedUpgrader.h"

#include "player/PlayerMover.h"

void PlayerSpeedUpgrader::SetUpgradeLevel(int level) {
    if (mover) {
        mover->SetUpgradeLevel(level);
    }
}
