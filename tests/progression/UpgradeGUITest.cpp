#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "progression/UpgradeScreenFixture.h"
#include "services/FakeAdMediationClient.h"
#include "services/RewardedAdService.h"
#include "support/LogCapture.h"

namespace upgrade_screen_test {
namespace {

using Ids = std::vector<std::string>;

class UpgradeGUITest : public UpgradeScreenFixture {
protected:
    // Map 0: five upgrades on tab 0, three on tab 1, none on tab 2. Map 1: one on each tab.
    void SetUp() override {
        for (const char* id : {"a1", "a2", "a3", "a4", "a5"}) {
            AddRecord(0, 0, id, "ccc");
        }
        for (const char* id : {"b1", "b2", "b3"}) {
            AddRecord(0, 1, id, "ccc");
        }
        AddRecord(0, 2, "c1", "ccc");
        for (int list = 0; list < 3; ++list) {
            AddRecord(1, list, "map1_" + std::to_string(list), "ccc");
        }
    }

    const engine::VectorSprite* IconOf(int tab) const { return tabs[tab]->TabIcon()->Sprite(); }
};

TEST_F(UpgradeGUITest, SwitchingTabsHidesSurplusRowsAndShowsThemAgain) {
    Open();
    EXPECT_EQ(ShownIds(), (Ids{"a1", "a2", "a3", "a4", "a5"}));
    std::vector<engine::Ref<UpgradeItem>> made = screen->Items();

    TapTab(1);
    EXPECT_EQ(ShownIds(), (Ids{"b1", "b2", "b3"}));
    ASSERT_EQ(screen->Items().size(), 5u);
    EXPECT_TRUE(made[3] && made[4]) << "hidden, not destroyed";
    EXPECT_EQ(Row(0).BGImage()->Sprite(), &rowBackground[1]);
    EXPECT_EQ(IconOf(1), &tabOn[1]);
    EXPECT_EQ(IconOf(0), &tabOff[0]);

    TapTab(0);
    EXPECT_EQ(ShownIds(), (Ids{"a1", "a2", "a3", "a4", "a5"}));
    EXPECT_EQ(screen->Items(), made) << "the same rows, reused";
    EXPECT_EQ(Row(4).BGImage()->Sprite(), &rowBackground[0]);
}

// After the first opening tab 0 is current without having been tapped: a tap on it lists its
// rows again. A tab that a tap made current ignores further taps until another is chosen.
TEST_F(UpgradeGUITest, OnlyATappedTabIgnoresFurtherTaps) {
    Open();
    EXPECT_EQ(screen->SelectedTab(), tabs[0]);
    EXPECT_FALSE(tabs[0]->IsSelected());
    EXPECT_EQ(IconOf(0), &tabOn[0]);
    UpgradeData& first = *Row(0).CurrentData();

    first.SetLevel(1);
    EXPECT_EQ(Row(0).NameText()->GetText(), "Speed - Lv1") << "rows refresh only when listed";
    TapTab(0);
    EXPECT_EQ(Row(0).NameText()->GetText(), "Speed - Lv2");
    EXPECT_TRUE(tabs[0]->IsSelected());
    EXPECT_EQ(IconOf(0), &tabOn[0]);

    first.SetLevel(2);
    TapTab(0);
    EXPECT_EQ(Row(0).NameText()->GetText(), "Speed - Lv2") << "the tapped tab ignores the tap";

    TapTab(1);
    EXPECT_FALSE(tabs[0]->IsSelected());
    EXPECT_TRUE(tabs[1]->IsSelected());
    Close();
    Open();
    EXPECT_EQ(screen->SelectedTab(), tabs[1]) << "a later opening keeps the tab";
    EXPECT_EQ(ShownIds(), (Ids{"b1", "b2", "b3"}));
}

// A machine bought while the screen is closed: the next opening shows its upgrade for sale,
// on the tab that was left current.
TEST_F(UpgradeGUITest, AnUpgradeUnlockedWhileTheScreenIsClosedIsForSaleAtTheNextOpening) {
    UpgradeData& later = AddRecord(0, 2, "c2", "ccc", false);
    Open();
    TapTab(2);
    ASSERT_EQ(ShownIds(), (Ids{"c1", "c2"}));
    EXPECT_FALSE(Row(1).CoinUpgradeButton()->GetGameObject().ActiveSelf());
    Close();

    later.SetIsUnlocked(true);
    Open();
    EXPECT_EQ(screen->SelectedTab(), tabs[2]);
    EXPECT_TRUE(Row(1).CoinUpgradeButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Row(1).OwnerText()->GetText(), later.OwnerName());
}

// The screen belongs to the controller and outlives the map: opened in the next map, it shows
// and sells that map's upgrades, from its first tab.
TEST_F(UpgradeGUITest, OpenedInAnotherMapItListsThatMapsUpgrades) {
    Open();
    TapTab(1);
    Close();

    game->SetCurrentMapIndex(1);
    Open();
    EXPECT_EQ(screen->SelectedTab(), tabs[0]);
    EXPECT_FALSE(tabs[1]->IsSelected());
    EXPECT_EQ(IconOf(1), &tabOff[1]);
    EXPECT_EQ(ShownIds(), Ids{"map1_0"});

    data->SetCoin(1000);
    Tap(Row(0).CoinUpgradeButton());
    EXPECT_EQ(records.back()->Level(), 0) << "map 1's tab 2 record is not on tab 0";
    EXPECT_EQ(Row(0).CurrentData()->Level(), 1);
    EXPECT_EQ(data->GetCoinUsedInMap(1), 50);
    EXPECT_EQ(data->GetCoinUsedInMap(0), 0);
}

// Content with more tabs than upgrade lists: the tab without a list shows no rows, and says so.
TEST_F(UpgradeGUITest, ATabWithoutAnUpgradeListShowsNoRows) {
    std::vector<ListUpgradeDatas> lists = maps[0].Datas();
    lists.resize(2);
    maps[0].SetDatas(lists);
    test_support::LogCapture logs;
    Open();
    TapTab(2);
    EXPECT_TRUE(ShownRows().empty());
    const std::vector<std::string> warnings = logs.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("tab 2 has no upgrade list in map 0"), std::string::npos)
        << warnings[0];
    TapTab(1);
    EXPECT_EQ(ShownIds(), (Ids{"b1", "b2", "b3"}));
}

// t = 0 purchase: the panel hides; t = timeShowUpgrade (unscaled, so also while paused): back.
TEST_F(UpgradeGUITest, APurchaseHidesTheMainPanelWhileTheUpgradeIsShown) {
    Open();
    data->SetCoin(49);
    Tap(Row(0).CoinUpgradeButton());
    EXPECT_TRUE(mainPanel->ActiveSelf()) << "a refused purchase shows nothing";

    data->SetCoin(100);
    Tap(Row(0).CoinUpgradeButton());
    EXPECT_FALSE(mainPanel->ActiveSelf());
    world.SetTimeScale(0.0);
    Frames(static_cast<int>(TIME_SHOW_UPGRADE / FRAME) - 5);
    EXPECT_FALSE(mainPanel->ActiveSelf());
    Frames(10);
    EXPECT_TRUE(mainPanel->ActiveSelf());
    EXPECT_EQ(Row(0).NameText()->GetText(), "Speed - Lv2");
}

// The ad service answers a frame after the ad ends; by then the player may have switched tabs
// and the row shows another upgrade. The reward goes to the one shown when the ad was asked for.
class UpgradeByAdTest : public UpgradeScreenFixture {
protected:
    void SetUp() override { StartRewardedAdService(world, client, logWasOn); }

    void TearDown() override { engine::Debug::SetEnabled(logWasOn); }

    const bool logWasOn = engine::Debug::Enabled();
    FakeAdMediationClient client;
};

TEST_F(UpgradeByAdTest, TheRewardUpgradesTheUpgradeShownWhenTheAdWasAskedFor) {
    UpgradeData& watched = AddRecord(0, 0, "watched", "ac");
    UpgradeData& other = AddRecord(0, 1, "other", "ac");
    Open();
    Tap(Row(0).AdsUpgradeButton());
    ASSERT_EQ(client.ShowCount(engine::AdFormat::Rewarded), 1);
    EXPECT_EQ(client.shows.back().placement, "upgrade");
    TapTab(1);
    ASSERT_EQ(Row(0).CurrentData(), &other);

    client.WatchToTheEnd(engine::AdFormat::Rewarded);
    Frames(1);
    EXPECT_EQ(watched.Level(), 1);
    EXPECT_EQ(other.Level(), 0);
    EXPECT_EQ(Row(0).NameText()->GetText(), "Speed - Lv1") << "the row still shows its own";
    EXPECT_FALSE(mainPanel->ActiveSelf()) << "a purchase all the same";

    Frames(static_cast<int>(TIME_SHOW_UPGRADE / FRAME) + 5);
    TapTab(0);
    EXPECT_EQ(Row(0).NameText()->GetText(), "Speed - Lv2");
}

TEST_F(UpgradeByAdTest, AnAdNotWatchedToTheEndChangesNothing) {
    UpgradeData& record = AddRecord(0, 0, "watched", "ac");
    Open();
    Tap(Row(0).AdsUpgradeButton());
    client.CloseEarly(engine::AdFormat::Rewarded);
    Frames(1);
    EXPECT_EQ(record.Level(), 0);
    EXPECT_TRUE(mainPanel->ActiveSelf());
    EXPECT_TRUE(Row(0).AdsUpgradeButton()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace upgrade_screen_test
