/*
 * Turns the player's progress into reads and writes of the preference store, with map counters
 * kept under keys made by MapKey from a prefix and the map index. Setters write first and then
 * raise their event, if they have one, so a listener that reads back gets the new value. Money
 * flows through EarnMoney and UseCoin, or their InMap forms, which also update the current map's
 * counters. Progress combines stored counts with the upgrade tables, so those must be configured
 * before percentages mean anything. Awake runs first and resets the boosts left in the save.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "data/BuffName.h"
#include "data/PrefsKeys.h"
#include "flow/GameManager.h"
#include "foundation/Constants.h"
#include "foundation/PrefsExtension.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TimeSpan.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;
using NimloExtension::Common::PrefsExtension;

namespace {

// Narrows a 64-bit result to int by pinning it to the nearest end of the range: 3,000,000,000
// becomes 2,147,483,647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Balances and counters stop at the ends of the 32-bit range instead of wrapping, so a
// lifetime of income can never turn into a debt.
int SaturatedAdd(int a, int b) {
    // One operand is widened before the addition, because overflow of two ints is undefined
    // behaviour and could not be clamped afterwards.
    return ClampToInt(static_cast<std::int64_t>(a) + b);
}

}  // namespace

void DataManager::Awake() {
    Singleton::Awake();
    // Unlocking is written on every start, so a hat added to the default list later also reaches
    // existing saves. Empty list entries are skipped.
    for (HatData* hat : defaultUnlockedHats) {
        if (hat) {
            hat->SetIsUnlocked(true);
        }
    }
    // Writing 0 goes through SetBuffFlag, so each of the three deactivation events is raised here
    // even if no boost was stored.
    SetPlayerSpeedBuffed(0);
    SetShelverSpeedBuffed(0);
    SetCustomerSpeedBuffed(0);
    // The neutral payout is 1, not 0: this value is an amount per bill rather than a flag.
    SetMoneyReceived(1);
}

// --- Stored properties -------------------------------------------------------------------

int DataManager::Coin() const {
    // The default is only returned, not stored, so a changed defaultCoin still applies to a save
    // without a balance.
    return PlayerPrefs::GetInt(PrefsKeys::COIN, defaultCoin);
}

void DataManager::SetCoin(int value) {
    PlayerPrefs::SetInt(PrefsKeys::COIN, value);
    OnCoinChange.Invoke();
}

int DataManager::TotalCoinEarned() const {
    return PlayerPrefs::GetInt(PrefsKeys::TOTAL_COIN_EARN, 0);
}

void DataManager::SetTotalCoinEarned(int value) {
    PlayerPrefs::SetInt(PrefsKeys::TOTAL_COIN_EARN, value);
    // Raised before EarnMoney and EarnMoneyInMap store the new balance, so a listener reading
    // Coin() here still sees the old one.
    OnUsedCoinNumChange.Invoke();
}

int DataManager::NumShowInter() const {
    return PlayerPrefs::GetInt(PrefsKeys::NUM_SHOW_INTER, 0);
}

void DataManager::SetNumShowInter(int value) {
    PlayerPrefs::SetInt(PrefsKeys::NUM_SHOW_INTER, value);
}

bool DataManager::ShowJoystick() const {
    return PrefsExtension::GetBool(PrefsKeys::IS_SHOW_JOYSTICK, true);
}

void DataManager::SetShowJoystick(bool value) {
    PrefsExtension::SetBool(PrefsKeys::IS_SHOW_JOYSTICK, value);
    // Raised even when the value is unchanged; the sound, music and vibration switches raise
    // nothing.
    OnTurnOnOffJoystick.Invoke();
}

bool DataManager::IsOnSound() const {
    return PrefsExtension::GetBool(PrefsKeys::IS_ON_SOUND, true);
}

void DataManager::SetIsOnSound(bool value) {
    PrefsExtension::SetBool(PrefsKeys::IS_ON_SOUND, value);
}

bool DataManager::IsOnMusic() const {
    return PrefsExtension::GetBool(PrefsKeys::IS_ON_MUSIC, true);
}

void DataManager::SetIsOnMusic(bool value) {
    PrefsExtension::SetBool(PrefsKeys::IS_ON_MUSIC, value);
}

bool DataManager::CanVibrate() const {
    return PrefsExtension::GetBool(PrefsKeys::IS_ON_VIBRATE, true);
}

void DataManager::SetCanVibrate(bool value) {
    PrefsExtension::SetBool(PrefsKeys::IS_ON_VIBRATE, value);
}

// Falls back to the default hat's ID, or to an empty string when no default hat is configured.
std::string DataManager::SelectedHatID() const {
    return PlayerPrefs::GetString(PrefsKeys::CURRENT_SELECTED_HAT_ID,
                                  defaultHat ? defaultHat->ID() : std::string());
}

void DataManager::SetSelectedHatID(const std::string& value) {
    PlayerPrefs::SetString(PrefsKeys::CURRENT_SELECTED_HAT_ID, value);
}

int DataManager::PlayerSpeedBuffed() const {
    return PlayerPrefs::GetInt(BuffName::PlayerSpeedBuff, 0);
}

void DataManager::SetPlayerSpeedBuffed(int value) {
    SetBuffFlag(BuffName::PlayerSpeedBuff, value, OnActivePlayerSpeedBuff,
                OnDeactivePlayerSpeedBuff);
}

int DataManager::ShelverSpeedBuffed() const {
    return PlayerPrefs::GetInt(BuffName::ShelverSpeedBuff, 0);
}

void DataManager::SetShelverSpeedBuffed(int value) {
    SetBuffFlag(BuffName::ShelverSpeedBuff, value, OnActiveShelverSpeedBuff,
                OnDeactiveShelverSpeedBuff);
}

int DataManager::CustomerSpeedBuffed() const {
    return PlayerPrefs::GetInt(BuffName::CustomerSpeedBuff, 0);
}

void DataManager::SetCustomerSpeedBuffed(int value) {
    SetBuffFlag(BuffName::CustomerSpeedBuff, value, OnActiveCustomerSpeedBuff,
                OnDeactiveCustomerSpeedBuff);
}

int DataManager::MoneyReceived() const {
    return PlayerPrefs::GetInt(BuffName::X2CoinFor5MinBuff, 1);
}

void DataManager::SetMoneyReceived(int value) {
    PlayerPrefs::SetInt(BuffName::X2CoinFor5MinBuff, value);
}

// Shared by the three speed boosts. The previous value is not compared, so storing 1 twice raises
// onActive twice.
void DataManager::SetBuffFlag(const char* key, int value, engine::Event<>& onActive,
                              engine::Event<>& onDeactive) {
    PlayerPrefs::SetInt(key, value);
    if (value == 1) {
        onActive.Invoke();
    } else if (value == 0) {
        onDeactive.Invoke();
    }
}

// --- Catalogue ---------------------------------------------------------------------------

HatData* DataManager::SelectedHat() const {
    if (!listHatData) {
        return nullptr;
    }
    // Read once before the loop, so the save is not queried again for each hat.
    const std::string selected = SelectedHatID();
    for (HatData* hat : listHatData->Datas()) {
        if (hat && hat->ID() == selected) {
            return hat;
        }
    }
    return nullptr;
}

// --- Money -------------------------------------------------------------------------------

void DataManager::EarnMoney(int money) {
    SetTotalCoinEarned(SaturatedAdd(TotalCoinEarned(), money));
    SetCoin(SaturatedAdd(Coin(), money));
}

// Same order as EarnMoney with the map counter in between: by the time OnCoinChange is raised, all
// three amounts include the income.
void DataManager::EarnMoneyInMap(int money) {
    SetTotalCoinEarned(SaturatedAdd(TotalCoinEarned(), money));
    IncreaseMoneyEarnInMap(CurrentMapIndex(), money);
    SetCoin(SaturatedAdd(Coin(), money));
}

bool DataManager::UseCoin(int money) {
    const int coin = Coin();
    // A price equal to the balance passes: 50 coins pay for 50 and leave 0, while a price of 51
    // raises the warning and writes nothing.
    if (coin < money) {
        engine::Debug::Log("Warn");
        OnWarningMoneyEvent.Invoke();
        return false;
    }
    SetCoin(ClampToInt(static_cast<std::int64_t>(coin) - money));
    return true;
}

bool DataManager::UseCoinInMap(int money) {
    if (!UseCoin(money)) {
        return false;
    }
    // Counted only after the payment succeeded, and before the event, so listeners read the new
    // amount spent.
    IncreaseCoinUsedInMap(CurrentMapIndex(), money);
    OnUsedCoinNumChange.Invoke();
    return true;
}

int DataManager::GetCoinEarnedInMap(int mapIndex) const {
    return PlayerPrefs::GetInt(MapKey(PrefsKeys::MAP_COIN_EARNED, mapIndex), 0);
}

int DataManager::GetCoinUsedInMap(int mapIndex) const {
    return PlayerPrefs::GetInt(MapKey(PrefsKeys::MAP_COIN_USED, mapIndex), 0);
}

void DataManager::IncreaseMoneyEarnInMap(int mapIndex, int value) {
    PlayerPrefs::SetInt(MapKey(PrefsKeys::MAP_COIN_EARNED, mapIndex),
                        SaturatedAdd(GetCoinEarnedInMap(mapIndex), value));
}

void DataManager::IncreaseCoinUsedInMap(int mapIndex, int value) {
    PlayerPrefs::SetInt(MapKey(PrefsKeys::MAP_COIN_USED, mapIndex),
                        SaturatedAdd(GetCoinUsedInMap(mapIndex), value));
}

// --- Maps --------------------------------------------------------------------------------

MapUpgradeDatas* DataManager::GetMapUpgradeDatas(int mapIndex) const {
    if (mapIndex < 0 || mapIndex >= MapCount()) {
        engine::Debug::LogError(
            fmt::format("DataManager.mapUpgradeDatas has no entry for map {} (it lists {} maps)",
                        mapIndex, MapCount()));
        return nullptr;
    }
    // The entry itself can be null even for a valid index, so callers test the result and thereby
    // cover both cases.
    return mapUpgradeDatas[mapIndex];
}

bool DataManager::IsMapUnlocked(int mapIndex) const {
    // The short circuit keeps map 0 open on an empty save; other maps need a stored true.
    return mapIndex == 0 ||
           PrefsExtension::GetBool(MapKey(PrefsKeys::MAP_UNLOCKED, mapIndex), false);
}

void DataManager::UnlockMap(int mapIndex) {
    PrefsExtension::SetBool(MapKey(PrefsKeys::MAP_UNLOCKED, mapIndex), true);
}

int DataManager::GetMapProgress(int mapIndex) const {
    return PlayerPrefs::GetInt(MapKey(PrefsKeys::MAP_PROGRESS, mapIndex), 0);
}

void DataManager::IncreaseCurrentMapProgress(int mapIndex) {
    PlayerPrefs::SetInt(MapKey(PrefsKeys::MAP_PROGRESS, mapIndex),
                        SaturatedAdd(GetMapProgress(mapIndex), 1));
}

void DataManager::SetTotalMapProgress(int mapIndex, int value) {
    PlayerPrefs::SetInt(MapKey(PrefsKeys::TOTAL_MAP_PROGRESS, mapIndex), value);
}

int DataManager::GetTotalMapProgress(int mapIndex) const {
    // The base is read before the table lookup, so a map without upgrade data still has a total.
    int total = PlayerPrefs::GetInt(MapKey(PrefsKeys::TOTAL_MAP_PROGRESS, mapIndex), 1);
    const MapUpgradeDatas* upgrades = GetMapUpgradeDatas(mapIndex);
    if (!upgrades) {
        return total;
    }
    for (const ListUpgradeDatas& list : upgrades->Datas()) {
        for (const UpgradeData* upgrade : list.datas) {
            if (upgrade) {
                // Adds the number of levels offered, not those bought: a base of 5 and two
                // upgrades with 3 and 4 levels give 12.
                total = SaturatedAdd(total, static_cast<int>(upgrade->UpgradeLevelDatas().size()));
            }
        }
    }
    return total;
}

// Walks the same tables as GetTotalMapProgress, with the same null checks, so that numerator and
// denominator cover the same upgrades. Keep the two loops in step.
int DataManager::GetMapCompletedSteps(int mapIndex) const {
    int steps = GetMapProgress(mapIndex);
    const MapUpgradeDatas* upgrades = GetMapUpgradeDatas(mapIndex);
    if (!upgrades) {
        return steps;
    }
    for (const ListUpgradeDatas& list : upgrades->Datas()) {
        for (const UpgradeData* upgrade : list.datas) {
            if (upgrade) {
                // A stored level beyond the table (or below 0) counts as far as the table goes.
                const int levels = static_cast<int>(upgrade->UpgradeLevelDatas().size());
                // With 4 zones bought and upgrades at 3 of 3 and 2 of 4 levels, the result is 9.
                steps = SaturatedAdd(steps, std::clamp(upgrade->Level(), 0, levels));
            }
        }
    }
    return steps;
}

float DataManager::GetMapProgressPercent(int mapIndex) const {
    const int total = GetTotalMapProgress(mapIndex);
    // SetTotalMapProgress stores its value unchecked, so a base of 0 with no levels would
    // otherwise divide by zero.
    if (total <= 0) {
        return 0.0f;
    }
    // Both operands are converted first, since integer division would drop the fraction: 9 of 12
    // gives 0.75. The result is not capped at 1.
    return static_cast<float>(GetMapCompletedSteps(mapIndex)) / static_cast<float>(total);
}

// --- Mart income clock -------------------------------------------------------------------

engine::DateTime DataManager::LastTimeCollectMapReward(int mapIndex) const {
    return PrefsExtension::GetDateTime(MapKey(PrefsKeys::LAST_TIME_COLLECT_MAP_REWARD, mapIndex),
                                       engine::DateTime::MinValue());
}

void DataManager::CollectMapReward(int mapIndex) {
    PrefsExtension::SetDateTime(MapKey(PrefsKeys::LAST_TIME_COLLECT_MAP_REWARD, mapIndex),
                                engine::Time::Now());
}

int DataManager::GetTimeCollectMapRewardCountDown(int mapIndex) const {
    // A map never collected counts from year 1, far more seconds than an int holds, which is why
    // the count is clamped.
    const engine::TimeSpan elapsed = engine::Time::Now() - LastTimeCollectMapReward(mapIndex);
    // Whole seconds, truncated toward zero, as a 32-bit count.
    const int elapsedSeconds = ClampToInt(elapsed.Ticks() / engine::TimeSpan::TICKS_PER_SECOND);
    // With a delay of 7200 seconds, 2000 elapsed leave 5200. A stored time 600 seconds ahead gives
    // -600, raised to 0, so the full 7200 remain.
    return ClampToInt(static_cast<std::int64_t>(Constants::TIME_DELAY_COLLECT_MAP_REWARD) -
                      std::max(elapsedSeconds, 0));
}

// --- Helpers -----------------------------------------------------------------------------

std::string DataManager::MapKey(const char* prefix, int mapIndex) {
    // No range check and no separator: prefix "MAP_PROGRESS" with index 3 gives "MAP_PROGRESS3".
    // Changing this format would orphan stored values.
    return prefix + std::to_string(mapIndex);
}

int DataManager::CurrentMapIndex() {
    // Scenes without the splash objects (tools, fixtures) count to map 0, where every
    // start of the game begins.
    const GameManager* game = GameManager::Ins();
    return game ? game->CurrentMapIndex() : 0;
}
