#pragma once

#include "data/UpgradeType.h"

// One purchasable level of an upgrade.
struct UpgradeLevel {
    int cost = 0;
    UpgradeType upgradeType = UpgradeType::Coin;

    template <class R>
    static void Reflect(R& r) {
        // A negative cost would pay the player for the purchase.
        r.Field("Cost", &UpgradeLevel::cost).AtLeast(0);
        r.Field("UpgradeType", &UpgradeLevel::upgradeType);
    }
};
