/*
 * Keeps an upgrade's bought level in the save, bounding it on reading and announcing each write.
 */
#include "data/UpgradeData.h"

#include <fmt/format.h>

#include <string_view>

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
    // With 3 levels, a stored 5 reads as 3 and a stored -2 as 0. The save is left as it is, so the
    // warning repeats on each read.
    const int level = stored < 0 ? 0 : maxLevel;
    engine::Debug::LogWarning(
        fmt::format("Save key {}: level {} is outside 0..{} for upgrade '{}'; read as {}", key,
                    stored, maxLevel, ID(), level));
    return level;
}

void UpgradeData::SetLevel(int value) {
    engine::PlayerPrefs::SetInt(LevelKey(), value);
    // Raised after the write, so a listener calling Level() gets the new value, bounded to the
    // table.
    OnUpgrade.Invoke(this);
}

const std::string& UpgradeData::LevelKey() const {
    const std::string_view prefix = PrefsKeys::UPGRADE_LEVEL;
    // The ID can be set after a first read (content, tests), so the key is checked against it.
    if (levelKey.size() != prefix.size() + ID().size() || !levelKey.ends_with(ID())) {
        levelKey = std::string(prefix) + ID();
    }
    return levelKey;
}
