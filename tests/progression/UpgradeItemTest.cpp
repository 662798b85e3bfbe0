/*
 * Checks a single upgrade row outside any screen: what it displays for a record, and how its
 * buttons and methods change that record's level, the player's coins and the purchase count. A
 * test adds a record through the shared fixture, sets its level, and only then has RowShowing
 * clone the row template and bind the record, because the row shows the state it finds at SetUp.
 * Button presses are sent straight to onClick.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "platform/core/Color.h"
#include "progression/UpgradeScreenFixture.h"

namespace upgrade_screen_test {
namespace {

class UpgradeItemTest : public UpgradeScreenFixture {
protected:
    // A row of its own, outside any screen, showing `record`.
    UpgradeItem& RowShowing(UpgradeData& record) {
        // The world owns the clone; the caller gets a reference that lasts as long as the world
        // keeps the row.
        UpgradeItem* row = world.Instantiate(*rowTemplate);
        Frames(1);
        row->SetUp(&record);
        return *row;
    }
};

// A null widget counts as not shown. Looking at the whole hierarchy matters for the price text,
// which is a child of the coin button and disappears with it.
bool Shown(const engine::Component* widget) {
    return widget && widget->GetGameObject().ActiveInHierarchy();
}

TEST_F(UpgradeItemTest, ARowShowsTheNextLevelAndHowItIsPaid) {
    // The level counts what is already bought, so the row offers the one after it: level 2 is
    // titled Lv3 and costs 3 * 50 = 150.
    struct Case {
        const char* name;
        std::string kinds;
        int level;
        bool available;
        const char* owner;
        const char* title;
        const char* price;  // null: no price on show
        bool coin, ads, max, locked;
        engine::Color icon;
    };
    const engine::Color white = engine::Color::White();
    const engine::Color black = engine::Color::Black();
    const Case cases[] = {
        {"nothing bought yet", "ccc", 0, true, "Oven", "Speed - Lv1", "50", true, false, false,
         false, white},
        {"level 2 of 3, the third a coin level of 150", "ccc", 2, true, "Oven", "Speed - Lv3",
         "150", true, false, false, false, white},
        {"the next level is watched", "cac", 1, true, "Oven", "Speed - Lv2", nullptr, false, true,
         false, false, white},
        {"level 3 of 3", "ccc", 3, true, "Oven", "Speed - Lv4", nullptr, false, false, true, false,
         white},
        {"not yet available", "ccc", 1, false, "?????", "?????", nullptr, false, false, false, true,
         black},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        UpgradeData& record = AddRecord(0, 0, given.name, given.kinds, given.available);
        record.SetLevel(given.level);
        UpgradeItem& row = RowShowing(record);

        EXPECT_EQ(row.OwnerText()->GetText(), given.owner);
        EXPECT_EQ(row.NameText()->GetText(), given.title);
        EXPECT_EQ(Shown(row.UpgradePriceText()), given.price != nullptr);
        if (given.price) {
            EXPECT_EQ(row.UpgradePriceText()->GetText(), given.price);
        }
        EXPECT_EQ(Shown(row.CoinUpgradeButton()), given.coin);
        EXPECT_EQ(Shown(row.AdsUpgradeButton()), given.ads);
        EXPECT_EQ(row.MaxObject()->ActiveSelf(), given.max);
        EXPECT_EQ(row.LockedGroup()->ActiveSelf(), given.locked);
        EXPECT_EQ(row.IconImage()->Sprite(), &avatar) << "the record's own icon, also when locked";
        EXPECT_EQ(row.IconImage()->GetColor(), given.icon);
    }
}

TEST_F(UpgradeItemTest, ACoinPurchaseSpendsTheLevelsCostInTheMapOrRaisesTheMoneyWarning) {
    UpgradeData& record = AddRecord(0, 0, "oven_speed", "ccc");
    record.SetLevel(2);
    UpgradeItem& row = RowShowing(record);
    int warnings = 0;
    int purchases = 0;
    // This event is static and the lambda refers to a local counter, so the listener has to be
    // removed before the test returns. The row's own OnUpgrade is a member of the row.
    DataManager::OnWarningMoneyEvent.AddListener(this, [&] { ++warnings; });
    row.OnUpgrade.AddListener(this, [&] { ++purchases; });

    // One coin short of the 150 that the third level costs: the warning is raised, and neither
    // coins, level nor the map's spending changes.
    data->SetCoin(149);
    row.CoinUpgradeButton()->onClick.Invoke();
    EXPECT_EQ(record.Level(), 2);
    EXPECT_EQ(data->Coin(), 149);
    EXPECT_EQ(data->GetCoinUsedInMap(0), 0);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(purchases, 0);

    // 160 - 150 leaves 10, and the 150 is booked as spent in map 0.
    data->SetCoin(160);
    row.CoinUpgradeButton()->onClick.Invoke();
    EXPECT_EQ(record.Level(), 3);
    EXPECT_EQ(data->Coin(), 10);
    EXPECT_EQ(data->GetCoinUsedInMap(0), 150);
    EXPECT_EQ(purchases, 1);
    EXPECT_TRUE(row.MaxObject()->ActiveSelf()) << "the row refreshed itself";
    EXPECT_FALSE(Shown(row.CoinUpgradeButton()));
    DataManager::OnWarningMoneyEvent.RemoveListener(this);
}

// Without an ad service the ad level is granted at once; a record at its last level takes no
// further level, and one at level 0 loses none.
TEST_F(UpgradeItemTest, LevelsStayWithinTheRecordsLevelList) {
    UpgradeData& record = AddRecord(0, 0, "oven_speed", "ca");
    record.SetLevel(1);
    UpgradeItem& row = RowShowing(record);
    int purchases = 0;
    row.OnUpgrade.AddListener(this, [&] { ++purchases; });

    row.AdsUpgradeButton()->onClick.Invoke();
    EXPECT_EQ(record.Level(), 2);
    // Both levels are bought, so this call changes nothing and raises no event: purchases stays at
    // 1.
    row.Upgrade();
    EXPECT_EQ(record.Level(), 2);
    EXPECT_EQ(purchases, 1);

    // From level 2 the calls give 1, 0 and 0. The two that change the level also raise OnUpgrade,
    // so the count goes from 1 to 3, and the third adds nothing.
    row.Downgrade();
    row.Downgrade();
    row.Downgrade();
    EXPECT_EQ(record.Level(), 0);
    EXPECT_EQ(row.NameText()->GetText(), "Speed - Lv1");
    EXPECT_EQ(purchases, 3);
}

}  // namespace
}  // namespace upgrade_screen_test
