#pragma once

#include "data/UpgradeType.h"

// One purchasable level of an upgrade.
struct UpgradeLevel {
    int cost = 0;
    UpgradeType upgradeType = UpgradeType::Coin;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Cost", &UpgradeLevel::cost);
        r.Field("UpgradeType", &UpgradeLevel::upgradeType);
    }
};
