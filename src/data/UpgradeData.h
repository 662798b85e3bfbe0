#pragma once

#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/UpgradeLevel.h"
#include "platform/core/Event.h"

// An upgrade of a station, the staff or the player. It knows nothing of what it affects: the
// upgraders listen to OnUpgrade and apply Level to their own targets.
class UpgradeData : public ItemData {
public:
    // Raised after every write of Level, also when the value did not change.
    static inline engine::Event<UpgradeData*> OnUpgrade;

    // Shown beside the name on the upgrade screen ("Player", "Apple machine").
    const std::string& OwnerName() const { return ownerName; }
    void SetOwnerName(std::string value) { ownerName = std::move(value); }
    // One entry per purchasable level, in order; the next purchase is entry Level().
    const std::vector<UpgradeLevel>& UpgradeLevelDatas() const { return upgradeLevelDatas; }
    void SetUpgradeLevelDatas(std::vector<UpgradeLevel> value) {
        upgradeLevelDatas = std::move(value);
    }

    // Levels bought, 0 for none, read from the save. A stored value outside
    // 0..UpgradeLevelDatas().size() is reported and read as the nearest end of that range,
    // so callers may index the next level without checking it.
    int Level() const;
    void SetLevel(int value);
    bool IsMaxLevel() const { return Level() >= static_cast<int>(upgradeLevelDatas.size()); }

    template <class R>
    static void Reflect(R& r) {
        ItemData::Reflect(r);
        r.Field("OwnerName", &UpgradeData::ownerName);
        r.Field("UpgradeLevelDatas", &UpgradeData::upgradeLevelDatas);
    }

private:
    // The save key of Level ("UPGRADE_LEVEL" + ID). Made once per ID: Level is read every
    // frame for every upgrade (the shop's hints, the autoplay's tally).
    const std::string& LevelKey() const;

    std::string ownerName;
    std::vector<UpgradeLevel> upgradeLevelDatas;
    mutable PrefixedKey levelKey;
};
