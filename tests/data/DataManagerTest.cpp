/*
 * Runs DataManager against an in-memory save and covers coins, counters per map, map progress, the
 * income countdown, boosts and settings. Most tests build the manager with CreateStore, which
 * fills its scene fields before it wakes, and then compare getters, raw stored keys and the events
 * caught by EventLog. Tests of the in-mart counters call LoadMap first, because those amounts are
 * credited to the GameManager's current map. Time moves only through the fixture's wall clock, so
 * countdown values are exact.
 */
#include "data/DataManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/BuffName.h"
#include "data/PrefsKeys.h"
#include "flow/GameManager.h"
#include "foundation/PrefsExtension.h"

using namespace engine;
using data_test::DataFixture;
using data_test::EventLog;
using data_test::MakeHat;
using data_test::MakeUpgrade;
using testing::ElementsAre;

namespace {

class DataManagerTest : public testing::Test, public DataFixture {
protected:
    // The in-mart counters go to the map the game manager has loaded.
    void LoadMap(int index) {
        GameManager* game = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
        // Only the index is set and no scene is loaded, so any number will do, such as the 12 used
        // by the key test.
        game->SetCurrentMapIndex(index);
    }
};

TEST_F(DataManagerTest, FreshSaveReadsTheDefaults) {
    auto cap = MakeHat("hat_cap");
    auto crown = MakeHat("hat_crown");
    ListHatData hats;
    hats.SetDatas({cap.get(), crown.get()});
    DataManager* data = CreateStore([&](DataManager& manager) {
        manager.SetDefaultCoin(50);
        manager.SetListHatData(&hats);
        manager.SetDefaultHat(cap.get());
        manager.SetDefaultUnlockedHats({cap.get()});
    });

    EXPECT_EQ(data->Coin(), 50);
    EXPECT_EQ(data->TotalCoinEarned(), 0);
    EXPECT_EQ(data->NumShowInter(), 0);
    EXPECT_TRUE(data->ShowJoystick());
    EXPECT_TRUE(data->IsOnSound());
    EXPECT_TRUE(data->IsOnMusic());
    EXPECT_TRUE(data->CanVibrate());
    // No hat ID has been stored yet, so the ID comes from the default hat.
    EXPECT_EQ(data->SelectedHatID(), "hat_cap");
    EXPECT_EQ(data->SelectedHat(), cap.get());
    EXPECT_TRUE(cap->IsUnlocked());
    EXPECT_FALSE(crown->IsUnlocked());
    EXPECT_EQ(data->MoneyReceived(), 1);
    for (int map : {0, 1}) {
        SCOPED_TRACE(map);
        EXPECT_EQ(data->GetCoinEarnedInMap(map), 0);
        EXPECT_EQ(data->GetCoinUsedInMap(map), 0);
        EXPECT_EQ(data->GetMapProgress(map), 0);
        // A map never collected reads as the earliest date, which is what makes its countdown long
        // overdue.
        EXPECT_EQ(data->LastTimeCollectMapReward(map), DateTime::MinValue());
    }
}

TEST_F(DataManagerTest, SelectedHatIsNoneWhenNoHatOfTheCatalogueMatches) {
    auto cap = MakeHat("hat_cap");
    ListHatData hats;
    hats.SetDatas({cap.get()});
    DataManager* data = CreateStore([&](DataManager& manager) { manager.SetListHatData(&hats); });
    // The manager accepts an ID that no listed hat has, and the lookup then gives null, so callers
    // must be ready for that.
    data->SetSelectedHatID("hat_removed_from_the_game");
    EXPECT_EQ(data->SelectedHat(), nullptr);
    data->SetSelectedHatID("hat_cap");
    EXPECT_EQ(data->SelectedHat(), cap.get());
}

TEST_F(DataManagerTest, UseCoinTakesAllOrNothing) {
    struct Case {
        int spend;
        bool spent;
        int left;
        int warnings;
    };
    // Spending exactly the balance is allowed: 10 of 10 leaves 0. Asking for 11 leaves all 10 in
    // place and raises the warning instead of the coin event.
    for (const Case& c : {Case{10, true, 0, 0}, Case{11, false, 10, 1}}) {
        SCOPED_TRACE(c.spend);
        DataManager* data = CreateStore();
        // Both rounds share one save, so the balance is set again rather than carried over from
        // the round before.
        data->SetCoin(10);
        // The log starts after SetCoin so that the change made by the setup is not counted.
        EventLog log;
        EXPECT_EQ(data->UseCoin(c.spend), c.spent);
        EXPECT_EQ(data->Coin(), c.left);
        EXPECT_EQ(log.Count("OnWarningMoneyEvent"), c.warnings);
        EXPECT_EQ(log.Count("OnCoinChange"), c.spent ? 1 : 0);
    }
}

TEST_F(DataManagerTest, UseCoinInMapCountsSuccessfulSpendsToTheLoadedMap) {
    LoadMap(1);
    DataManager* data = CreateStore();
    data->SetCoin(20);
    EventLog log;

    EXPECT_TRUE(data->UseCoinInMap(10));
    EXPECT_TRUE(data->UseCoinInMap(5));
    // The balance is 5 by now, so 6 is refused. It adds nothing to the used counter, which stays
    // at 10 + 5 = 15, and raises only the warning.
    EXPECT_FALSE(data->UseCoinInMap(6));

    EXPECT_EQ(data->Coin(), 5);
    EXPECT_EQ(store->GetInt("MAP_COIN_USED1"), 15);
    EXPECT_EQ(data->GetCoinUsedInMap(0), 0);
    EXPECT_EQ(log.Count("OnUsedCoinNumChange"), 2);
    EXPECT_EQ(log.Count("OnCoinChange"), 2);
    EXPECT_EQ(log.Count("OnWarningMoneyEvent"), 1);
}

TEST_F(DataManagerTest, EarnMoneyInMapRaisesTheCounterEventBeforeTheCoinEvent) {
    LoadMap(1);
    // The 7 coins exist only as the default and were never stored, so ending at 10 shows that
    // earning adds to the default. The total earned starts from 0 and reads 3.
    DataManager* data = CreateStore([](DataManager& manager) { manager.SetDefaultCoin(7); });
    EventLog log;

    data->EarnMoneyInMap(3);

    // ElementsAre checks the order and also that no other logged event was raised.
    EXPECT_THAT(log.raised, ElementsAre("OnUsedCoinNumChange", "OnCoinChange"));
    EXPECT_EQ(data->Coin(), 10);
    EXPECT_EQ(data->TotalCoinEarned(), 3);
    EXPECT_EQ(data->GetCoinEarnedInMap(1), 3);
    EXPECT_EQ(data->GetCoinEarnedInMap(0), 0);
}

TEST_F(DataManagerTest, EarnMoneyCountsToNoMap) {
    LoadMap(0);
    DataManager* data = CreateStore();
    EventLog log;
    data->EarnMoney(40);
    // The counter event is raised here too, although no map's counter changes.
    EXPECT_THAT(log.raised, ElementsAre("OnUsedCoinNumChange", "OnCoinChange"));
    EXPECT_EQ(data->Coin(), 40);
    EXPECT_EQ(data->TotalCoinEarned(), 40);
    EXPECT_EQ(data->GetCoinEarnedInMap(0), 0);
}

TEST_F(DataManagerTest, BalancesStopAtTheTopOfTheRangeInsteadOfWrapping) {
    LoadMap(0);
    DataManager* data = CreateStore();
    // One below the limit, so adding 5 as plain ints would overflow, which is undefined for signed
    // values. The sum has to be limited before it is stored.
    data->SetCoin(INT_MAX - 1);
    data->SetTotalCoinEarned(INT_MAX);
    data->EarnMoneyInMap(5);
    EXPECT_EQ(data->Coin(), INT_MAX);
    EXPECT_EQ(data->TotalCoinEarned(), INT_MAX);
}

TEST_F(DataManagerTest, MapProgressCountsZonesAndEveryUpgradeLevel) {
    // 4 unlock-feature zones and upgrades of 5 + 3 + 4 = 12 levels over two tabs.
    auto speed = MakeUpgrade("upgrade_speed", 5);
    auto stack = MakeUpgrade("upgrade_stack", 3);
    auto machine = MakeUpgrade("upgrade_machine", 4);
    MapUpgradeDatas map0;
    map0.SetDatas(
        {ListUpgradeDatas{{speed.get(), stack.get()}}, ListUpgradeDatas{{machine.get()}}});
    DataManager* data =
        CreateStore([&](DataManager& manager) { manager.SetMapUpgradeDatas({&map0}); });

    // Nothing has been stored for the base, so it counts as 1 and the 12 upgrade levels are added
    // to it.
    EXPECT_EQ(data->GetTotalMapProgress(0), 1 + 12) << "an unset base counts 1";
    data->SetTotalMapProgress(0, 4);
    // The progress counter is not held to the base of 4: it reaches 8, and 8 of 4 + 12 = 16 gives
    // one half.
    for (int purchase = 0; purchase < 8; ++purchase) {
        data->IncreaseCurrentMapProgress(0);
    }
    EXPECT_EQ(data->GetMapProgress(0), 8);
    EXPECT_EQ(data->GetTotalMapProgress(0), 16);
    EXPECT_FLOAT_EQ(data->GetMapProgressPercent(0), 0.5f);
    EXPECT_EQ(data->MapCount(), 1);
}

// The percent shown counts what was bought of the whole total, so a finished mart reads 1.
TEST_F(DataManagerTest, ThePercentCountsUpgradeLevelsBoughtWhileTheProgressCountsOnlyZones) {
    auto speed = MakeUpgrade("upgrade_speed", 3);
    auto stack = MakeUpgrade("upgrade_stack", 2);
    MapUpgradeDatas map0;
    map0.SetDatas({ListUpgradeDatas{{speed.get(), stack.get()}}});
    DataManager* data =
        CreateStore([&](DataManager& manager) { manager.SetMapUpgradeDatas({&map0}); });
    // The total is 5 zones plus 3 + 2 upgrade levels, which makes 10.
    data->SetTotalMapProgress(0, 5);
    for (int purchase = 0; purchase < 5; ++purchase) {
        data->IncreaseCurrentMapProgress(0);
    }
    speed->SetLevel(1);
    // Five zones and one bought level make 6 steps, so the percent is 6 / 10.
    EXPECT_EQ(data->GetMapCompletedSteps(0), 6);
    EXPECT_FLOAT_EQ(data->GetMapProgressPercent(0), 0.6f);

    speed->SetLevel(9);  // a stored level past the table counts as far as the table goes
    stack->SetLevel(2);
    // Speed counts 3 of its stored 9 and stack counts 2, so 5 + 3 + 2 fills the total of 10 and
    // the percent cannot pass 1.
    EXPECT_FLOAT_EQ(data->GetMapProgressPercent(0), 1.0f) << "everything bought reads complete";
    EXPECT_EQ(data->GetMapProgress(0), 5) << "the reward's base stays the zones alone";
    // A negative level counts as 0, leaving 5 zones + 3 speed levels = 8.
    stack->SetLevel(-4);
    EXPECT_EQ(data->GetMapCompletedSteps(0), 8);
}

TEST_F(DataManagerTest, MapWithoutAnUpgradeListCountsOnlyItsZones) {
    DataManager* data = CreateStore();
    // No upgrade lists are configured, so index 3 lies past the end. The lookup must answer null
    // and the total must still work from the base alone.
    data->SetTotalMapProgress(3, 6);
    EXPECT_EQ(data->GetMapUpgradeDatas(3), nullptr);
    EXPECT_EQ(data->GetTotalMapProgress(3), 6);
    // A stored 0 is not the same as an unset base, which would count 1. Here the total really is
    // zero.
    data->SetTotalMapProgress(3, 0);
    EXPECT_EQ(data->GetMapProgressPercent(3), 0.0f) << "a zero total must not divide";
}

TEST_F(DataManagerTest, OnlyMapZeroStartsUnlocked) {
    DataManager* data = CreateStore();
    // A stored 0 is what would make map 0 read as locked if its key were consulted.
    store->SetInt("MAP_LOCKED0", 0);
    EXPECT_TRUE(data->IsMapUnlocked(0)) << "map 0's key is never read";
    EXPECT_FALSE(data->IsMapUnlocked(1));
    data->UnlockMap(1);
    EXPECT_TRUE(data->IsMapUnlocked(1));
    // A stored 1 under this key means the map is open, the reverse of what the key's wording
    // suggests.
    EXPECT_EQ(store->GetInt("MAP_LOCKED1"), 1) << "the unlocked flag keeps its odd key";
    EXPECT_FALSE(data->IsMapUnlocked(2));
}

TEST_F(DataManagerTest, IncomeCountdownRunsTwoHoursFromTheLastCollection) {
    DataManager* data = CreateStore();
    // The time since the earliest date is roughly 64 billion seconds, more than a 32-bit int
    // holds. The bound is loose enough to accept a result held at the bottom of the int range.
    EXPECT_LT(data->GetTimeCollectMapRewardCountDown(0), -2'000'000'000)
        << "a map never collected is long due";

    data->CollectMapReward(0);
    EXPECT_EQ(data->GetTimeCollectMapRewardCountDown(0), 7200);
    wallClock->Advance(TimeSpan::FromSeconds(0.9));
    EXPECT_EQ(data->GetTimeCollectMapRewardCountDown(0), 7200) << "part seconds do not count";
    // Together with the 0.9 seconds above this makes exactly one hour, so 7200 - 3600 seconds
    // remain.
    wallClock->Advance(TimeSpan::FromSeconds(3600 - 0.9));
    EXPECT_EQ(data->GetTimeCollectMapRewardCountDown(0), 3600);
    wallClock->Advance(TimeSpan::FromSeconds(3600));
    EXPECT_LE(data->GetTimeCollectMapRewardCountDown(0), 0);
    EXPECT_LT(data->GetTimeCollectMapRewardCountDown(1), -2'000'000'000)
        << "each map keeps its own clock";
}

TEST_F(DataManagerTest, AClockSetBackNeverHoldsTheIncomeForMoreThanTwoHours) {
    DataManager* data = CreateStore();
    data->CollectMapReward(0);
    // Three days back makes the elapsed time negative. Without a cap the wait would be 7200 +
    // 259200 seconds.
    wallClock->Advance(TimeSpan::FromSeconds(-3 * 24 * 3600));
    EXPECT_EQ(data->GetTimeCollectMapRewardCountDown(0), 7200);
    // The date is written straight to map 1's key, since CollectMapReward can only store the
    // clock's current time.
    NimloExtension::Common::PrefsExtension::SetDateTime(
        "LAST_TIME_COLLECT_MAP_REWARD1", DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Local));
    EXPECT_EQ(data->GetTimeCollectMapRewardCountDown(1), 7200) << "a stored time far ahead";
}

TEST_F(DataManagerTest, BoostFlagsRaiseTheirEventOnlyForZeroAndOne) {
    // Pointers to the setter and getter let the three boosts run through the same steps. The name
    // also forms the event names below, so it must match the endings that EventLog records.
    struct Flag {
        const char* name;
        void (DataManager::*set)(int);
        int (DataManager::*get)() const;
    };
    const Flag flags[] = {
        {"PlayerSpeedBuff", &DataManager::SetPlayerSpeedBuffed, &DataManager::PlayerSpeedBuffed},
        {"ShelverSpeedBuff", &DataManager::SetShelverSpeedBuffed, &DataManager::ShelverSpeedBuffed},
        {"CustomerSpeedBuff", &DataManager::SetCustomerSpeedBuffed,
         &DataManager::CustomerSpeedBuffed},
    };
    DataManager* data = CreateStore();
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        const std::string active = std::string("OnActive") + flag.name;
        const std::string deactive = std::string("OnDeactive") + flag.name;
        // A new log for each flag starts empty, and its destructor removes its listeners before
        // the next flag's log is made.
        EventLog log;
        (data->*flag.set)(1);
        (data->*flag.set)(2);
        EXPECT_EQ((data->*flag.get)(), 2) << "an odd value is still stored";
        (data->*flag.set)(0);
        // Writing 2 raised nothing, so the event for 1 is followed directly by the event for 0.
        EXPECT_THAT(log.raised, ElementsAre(active, deactive));
    }
}

TEST_F(DataManagerTest, BoostsNeverSurviveARestartOfTheStore) {
    DataManager* first = CreateStore();
    first->SetPlayerSpeedBuffed(1);
    first->SetShelverSpeedBuffed(1);
    first->SetCustomerSpeedBuffed(1);
    first->SetMoneyReceived(2);
    // The first manager has to be gone before the second wakes. The save belongs to the fixture,
    // so the boosts stored as 1 are still there for the second one to clear.
    world.DestroyImmediate(&first->GetGameObject());

    // The log must exist before the second manager is created, because the boosts are reset, and
    // their events raised, during its creation.
    EventLog log;
    DataManager* second = CreateStore();
    EXPECT_EQ(DataManager::Ins(), second);
    // The fallback of -1 tells a stored 0 from a missing key, so this proves the reset was
    // written.
    EXPECT_EQ(store->GetInt(BuffName::PlayerSpeedBuff, -1), 0);
    EXPECT_EQ(store->GetInt(BuffName::ShelverSpeedBuff, -1), 0);
    EXPECT_EQ(store->GetInt(BuffName::CustomerSpeedBuff, -1), 0);
    EXPECT_EQ(second->MoneyReceived(), 1);
    EXPECT_THAT(log.raised, ElementsAre("OnDeactivePlayerSpeedBuff", "OnDeactiveShelverSpeedBuff",
                                        "OnDeactiveCustomerSpeedBuff"));
}

TEST_F(DataManagerTest, SettingsSwitchesAreStoredAsOneAndZero) {
    DataManager* data = CreateStore();
    EventLog log;
    data->SetShowJoystick(false);
    data->SetIsOnSound(false);
    data->SetIsOnMusic(true);
    data->SetCanVibrate(false);
    // Of the events EventLog listens to, only the joystick's is raised; the sound, music and
    // vibration setters raise none of them.
    EXPECT_THAT(log.raised, ElementsAre("OnTurnOnOffJoystick"));
    EXPECT_EQ(store->GetInt(PrefsKeys::IS_SHOW_JOYSTICK, -1), 0);
    EXPECT_EQ(store->GetInt(PrefsKeys::IS_ON_SOUND, -1), 0);
    EXPECT_EQ(store->GetInt(PrefsKeys::IS_ON_MUSIC, -1), 1);
    EXPECT_EQ(store->GetInt(PrefsKeys::IS_ON_VIBRATE, -1), 0);
    EXPECT_FALSE(data->ShowJoystick());
    EXPECT_TRUE(data->IsOnMusic());
}

TEST_F(DataManagerTest, PerMapAndPerItemKeysCarryNoSeparator) {
    // The in-mart counters take their number from the loaded map, so it has to match the 12 passed
    // to the other calls.
    LoadMap(12);
    auto upgrade = MakeUpgrade("upgrade_x", 2);
    DataManager* data = CreateStore();
    data->SetCoin(100);
    data->EarnMoneyInMap(1);
    // The spend must succeed for its key to be written, which is why coins were set first.
    data->UseCoinInMap(1);
    data->CollectMapReward(12);
    data->SetTotalMapProgress(12, 3);
    data->IncreaseCurrentMapProgress(12);
    data->UnlockMap(12);
    upgrade->SetIsUnlocked(true);
    upgrade->SetLevel(1);

    // Each key is a prefix followed directly by the map index or item ID. Changing that form would
    // leave values in existing saves unread.
    for (const char* key :
         {"MAP_COIN_EARNED12", "MAP_COIN_USED12", "LAST_TIME_COLLECT_MAP_REWARD12",
          "TOTAL_MAP_PROGRESS12", "MAP_PROGRESS12", "MAP_LOCKED12", "IS_UNLOCK_UPGRADEupgrade_x",
          "UPGRADE_LEVELupgrade_x"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
    }
}

}  // namespace
