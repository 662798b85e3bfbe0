#pragma once

#include <vector>

#include "data/UpgradeData.h"

// The upgrades shown together on one tab of the upgrade screen.
struct ListUpgradeDatas {
    std::vector<UpgradeData*> datas;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Datas", &ListUpgradeDatas::datas);
    }
};
