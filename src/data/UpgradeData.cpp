#include "data/UpgradeData.h"

#include <fmt/format.h>

#include "data/PrefsKeys.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

int UpgradeData::Level() const {
    const std::string& key = LevelKey();
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    const int maxLevel = static_cast<int>(upgradeLevelDatas.size());
    if (stored >= 0 && stored <= maxLevel) {
        return stored;
    }
    const int level = stored < 0 ? 0 : maxLevel;
    engine::Debug::LogWarning(
        fmt::format("Save key {}: level {} is outside 0..{} for upgrade '{}'; read as {}", key,
                    stored, maxLevel, ID(), level));
    return level;
}

void UpgradeData::SetLevel(int value) {
    engine::PlayerPrefs::SetInt(LevelKey(), value);
    OnUpgrade.Invoke(this);
}

const std::string& UpgradeData::LevelKey() const {
    return levelKey.Of(PrefsKeys::UPGRADE_LEVEL, ID());
}
