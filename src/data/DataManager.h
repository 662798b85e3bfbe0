#pragma once

#include <string>
#include <vector>

#include "data/HatData.h"
#include "data/ListHatData.h"
#include "data/MapUpgradeDatas.h"
#include "foundation/Singleton.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

// The player's application-wide progress: coins, lifetime earnings, the per-map counters,
// progress, unlocks and income clock, the settings switches, the worn hat and the boosts.
//
// It keeps no copy of anything: every getter reads the save and every setter writes it, so a
// value is durable the moment it is set. Events are raised after the write.
class DataManager : public NimloExtension::Common::Singleton<DataManager> {
public:
    // --- Events ----------------------------------------------------------------------------
    static inline engine::Event<> OnCoinChange;
    // UseCoin without enough coins; buy zones also raise it when they find the balance empty.
    static inline engine::Event<> OnWarningMoneyEvent;
    // Raised on every write of TotalCoinEarned and after a successful UseCoinInMap: the
    // customer manager sizes its crowd from the money the map has seen.
    static inline engine::Event<> OnUsedCoinNumChange;
    static inline engine::Event<> OnTurnOnOffJoystick;
    // Raised by the shop when a hat is selected, never by the store itself.
    static inline engine::Event<HatData*> OnCurrentHatChange;
    static inline engine::Event<> OnActivePlayerSpeedBuff;
    static inline engine::Event<> OnDeactivePlayerSpeedBuff;
    static inline engine::Event<> OnActiveShelverSpeedBuff;
    static inline engine::Event<> OnDeactiveShelverSpeedBuff;
    static inline engine::Event<> OnActiveCustomerSpeedBuff;
    static inline engine::Event<> OnDeactiveCustomerSpeedBuff;

    // Unlocks the default hats and clears the boosts: a boost never survives a restart.
    void Awake() override;

    // --- Stored properties -----------------------------------------------------------------
    int Coin() const;
    void SetCoin(int value);
    int TotalCoinEarned() const;
    void SetTotalCoinEarned(int value);
    // Interstitials shown so far.
    int NumShowInter() const;
    void SetNumShowInter(int value);
    bool ShowJoystick() const;
    void SetShowJoystick(bool value);
    bool IsOnSound() const;
    void SetIsOnSound(bool value);
    bool IsOnMusic() const;
    void SetIsOnMusic(bool value);
    bool CanVibrate() const;
    void SetCanVibrate(bool value);
    std::string SelectedHatID() const;
    void SetSelectedHatID(const std::string& value);
    // Boost flags: 1 raises the activation event, 0 the deactivation event, any other value
    // is stored and raises nothing.
    int PlayerSpeedBuffed() const;
    void SetPlayerSpeedBuffed(int value);
    int ShelverSpeedBuffed() const;
    void SetShelverSpeedBuffed(int value);
    int CustomerSpeedBuffed() const;
    void SetCustomerSpeedBuffed(int value);
    // Coins paid per picked-up money bill (2 while the double-money boost runs); no event.
    int MoneyReceived() const;
    void SetMoneyReceived(int value);

    // --- Catalogue -------------------------------------------------------------------------
    int MapCount() const { return static_cast<int>(mapUpgradeDatas.size()); }
    ::ListHatData* ListHatData() const { return listHatData; }
    // The first hat of the catalogue with SelectedHatID, or null when none matches.
    HatData* SelectedHat() const;

    // --- Money -----------------------------------------------------------------------------
    // Income counted to no map (the mart income rewards).
    void EarnMoney(int money);
    // Income inside the mart, counted to the current map.
    void EarnMoneyInMap(int money);
    // Spends nothing, not even in part, when the balance is short; spending it all is fine.
    bool UseCoin(int money);
    // UseCoin, counted to the current map when it succeeds.
    bool UseCoinInMap(int money);
    int GetCoinEarnedInMap(int mapIndex) const;
    int GetCoinUsedInMap(int mapIndex) const;
    void IncreaseMoneyEarnInMap(int mapIndex, int value);
    void IncreaseCoinUsedInMap(int mapIndex, int value);

    // --- Maps ------------------------------------------------------------------------------
    // [Limit: 0 <= mapIndex < MapCount()]; null (with an error in the log) outside it.
    MapUpgradeDatas* GetMapUpgradeDatas(int mapIndex) const;
    // Map 0 is always unlocked; its key is never read.
    bool IsMapUnlocked(int mapIndex) const;
    void UnlockMap(int mapIndex);
    int GetMapProgress(int mapIndex) const;
    void IncreaseCurrentMapProgress(int mapIndex);
    // The base of the total: the map's unlock-feature zones, stored when the map starts.
    void SetTotalMapProgress(int mapIndex, int value);
    // The stored base (1 when never stored) plus every level of every upgrade of the map.
    int GetTotalMapProgress(int mapIndex) const;
    // Zones bought plus upgrade levels bought: the steps of the total that are done. The
    // reward stays twice the zones alone (GetMapProgress).
    int GetMapCompletedSteps(int mapIndex) const;
    // Completed steps over the total as a fraction (1 = complete, every zone and level
    // bought); 0 when the total is not positive.
    float GetMapProgressPercent(int mapIndex) const;

    // --- Mart income clock -----------------------------------------------------------------
    // The local date-time of the last collection, or 0001-01-01 00:00:00 when never collected.
    engine::DateTime LastTimeCollectMapReward(int mapIndex) const;
    // Only restarts the clock; the caller pays the reward with EarnMoney.
    void CollectMapReward(int mapIndex);
    // Seconds until the reward is due again; 0 or less means it can be collected (a map never
    // collected gives a large negative number). Never more than the two hours of
    // TIME_DELAY_COLLECT_MAP_REWARD, so a clock set back or a stored time in the future does
    // not hold the reward back for longer.
    int GetTimeCollectMapRewardCountDown(int mapIndex) const;

    // --- Scene configuration ---------------------------------------------------------------
    // The balance of a save that has never stored one.
    int DefaultCoin() const { return defaultCoin; }
    void SetDefaultCoin(int value) { defaultCoin = value; }
    void SetListHatData(::ListHatData* value) { listHatData = value; }
    void SetMapUpgradeDatas(std::vector<MapUpgradeDatas*> value) {
        mapUpgradeDatas = std::move(value);
    }
    void SetDefaultHat(HatData* value) { defaultHat = value; }
    // The hats every save owns from the start, paid for by nobody.
    const std::vector<HatData*>& DefaultUnlockedHats() const { return defaultUnlockedHats; }
    void SetDefaultUnlockedHats(std::vector<HatData*> value) {
        defaultUnlockedHats = std::move(value);
    }

    template <class R>
    static void Reflect(R& r) {
        Singleton::Reflect(r);
        r.Field("defaultCoin", &DataManager::defaultCoin);
        r.Field("listHatData", &DataManager::listHatData);
        r.Field("mapUpgradeDatas", &DataManager::mapUpgradeDatas);
        r.Field("defaultHat", &DataManager::defaultHat);
        r.Field("defaultUnlockedHats", &DataManager::defaultUnlockedHats);
    }

private:
    static std::string MapKey(const char* prefix, int mapIndex);
    // The map the in-mart counters go to.
    static int CurrentMapIndex();
    static void SetBuffFlag(const char* key, int value, engine::Event<>& onActive,
                            engine::Event<>& onDeactive);

    int defaultCoin = 0;
    ::ListHatData* listHatData = nullptr;
    // One per map, in map order; its length is the number of maps.
    std::vector<MapUpgradeDatas*> mapUpgradeDatas;
    HatData* defaultHat = nullptr;
    std::vector<HatData*> defaultUnlockedHats;
};
