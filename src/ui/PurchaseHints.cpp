/*
 * Scans the upgrade tabs of one map, or the hat list, and stops at the first entry the current
 * coins can pay for. Both checks only read the data, and both answer false when their list is
 * missing.
 */
#include "ui/PurchaseHints.h"

#include "data/DataManager.h"
#include "data/ListHatData.h"
#include "data/MapUpgradeDatas.h"
#include "data/UpgradeData.h"

bool PurchaseHints::CanBuyUpgrade(const DataManager& data, int mapIndex) {
    const MapUpgradeDatas* upgrades = data.GetMapUpgradeDatas(mapIndex);
    if (!upgrades) {
        return false;
    }
    const int coins = data.Coin();
    for (const ListUpgradeDatas& tab : upgrades->Datas()) {
        for (const UpgradeData* upgrade : tab.datas) {
            if (!upgrade || !upgrade->IsUnlocked() || upgrade->IsMaxLevel()) {
                continue;
            }
            // Level() doubles as the index of the next level's price: an upgrade at level 2 reads
            // element 2. The max-level test above must therefore come first.
            const UpgradeLevel& next =
                upgrade->UpgradeLevelDatas()[static_cast<std::size_t>(upgrade->Level())];
            if (next.upgradeType == UpgradeType::Coin && next.cost <= coins) {
                return true;
            }
        }
    }
    return false;
}

bool PurchaseHints::CanBuyHat(const DataManager& data) {
    const ListHatData* hats = data.ListHatData();
    if (!hats) {
        return false;
    }
    const int coins = data.Coin();
    for (const HatData* hat : hats->Datas()) {
        if (hat && hat->UnlockType() == HatUnlockType::Coin && !hat->IsUnlocked() &&
            hat->Cost() <= coins) {
            return true;
        }
    }
    return false;
}
