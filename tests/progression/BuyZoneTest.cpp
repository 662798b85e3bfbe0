/*
 * Checks how standing on a zone turns coins into a purchase, and what the purchase sets off. After
 * a grace of 0.5 s each step takes a tenth of the original price, limited by the balance and by
 * what is left to pay; the last coin marks the zone as bought, shrinks it away and may reveal a
 * feature or open a further zone. Remaining price and unlock state are stored in preferences, so
 * the restart tests open one save folder with two games in turn. The price tag follows the same
 * remaining price. The usual order is to set the coins, stand on the zone, let the grace pass and
 * then count steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "goods/MovingObject.h"
#include "platform/core/Mathf.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "progression/LockedFeature.h"
#include "progression/TutorialFocus.h"
#include "progression/UnlockFeatureZone.h"
#include "progression/ZoneWorld.h"
#include "ui/RequirementDisplay.h"

using namespace zones_test;

namespace {

// The coins each paying step takes, step by step, until the zone is bought.
std::vector<int> PaymentsUntilBought(ZoneWorld& game, BuyZone& zone, int limit = 50) {
    std::vector<int> payments;
    while (!zone.IsBought() && static_cast<int>(payments.size()) < limit) {
        const int before = game.data->Coin();
        game.Step();
        payments.push_back(before - game.data->Coin());
    }
    return payments;
}

// Runs each price in a world of its own, so coins, pulses and the map's spending all start from
// zero for every row.
TEST(BuyZonePayment, EachStepAfterTheGracePaysATenthOfThePriceUntilTheLastCoin) {
    struct Row {
        const char* zone;
        int portion;
        int steps;
    };
    const Row table[] = {
        {"Zone Seven", 1, 7},
        {"Zone Quarter", 2, 13},  // twelve portions of 2, then the last coin
        {"Zone Thousand", 100, 10},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.zone);
        ZoneWorld game;
        game.data->SetCoin(5000);
        BuyZone* zone = game.Zone(row.zone);
        ASSERT_NE(zone, nullptr);
        const int price = zone->OriginalPrice();

        game.StandOn(*zone);
        game.Step(GRACE_STEPS);
        ASSERT_EQ(game.data->Coin(), 5000) << "nothing is paid during the grace";

        // Round brackets make a count and a value; braces would make a list of two numbers. For
        // the price of 25 this gives twelve portions of 2, and the line below adds 25 - 2 * 12 =
        // 1.
        std::vector<int> expected(row.steps - 1, row.portion);
        expected.push_back(price - row.portion * (row.steps - 1));
        EXPECT_EQ(PaymentsUntilBought(game, *zone), expected);
        EXPECT_EQ(game.data->Coin(), 5000 - price);
        EXPECT_EQ(game.data->GetCoinUsedInMap(0), price);
        EXPECT_EQ(zone->CoinToBuy(), 0);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(
                      game.Key(BuyZone::BUY_ZONE_REMAINNING_PRICE_COUNT, *zone), -1),
                  0);
        EXPECT_EQ(game.haptics.Total(), row.steps) << "one soft pulse per paying step";
    }
}

TEST(BuyZonePayment, PortionsAtTheEdgesOfTheTenthRule) {
    struct Row {
        int price;
        int portion;
    };
    // 0 and below only guard the division: such zones load as bought and never pay.
    const Row table[] = {{1, 1}, {9, 1}, {10, 1}, {19, 1}, {20, 2}, {1005, 100}, {0, 1}, {-4, 1}};
    for (const Row& row : table) {
        EXPECT_EQ(BuyZone::PortionOf(row.price), row.portion) << "price " << row.price;
    }
}

TEST(BuyZonePayment, AShortBalancePaysWhatItHasThenEveryStepWarnsAndTakesNothing) {
    ZoneWorld game;
    BuyZone* zone = game.Zone("Zone Two Hundred");
    game.data->SetCoin(150);
    game.StandOn(*zone);
    game.Step(GRACE_STEPS);
    // A tenth of 200 is 20, so 150 coins last for seven full portions and one of 10. The limit of
    // 8 ends the count exactly when the balance reaches 0, before a step could warn.
    EXPECT_EQ(PaymentsUntilBought(game, *zone, 8),
              (std::vector<int>{20, 20, 20, 20, 20, 20, 20, 10}));
    ASSERT_EQ(zone->CoinToBuy(), 50);
    EXPECT_EQ(game.warnings, 0) << "the warning is for a balance already empty";

    // Three coins are fewer than a portion, so this step takes all of them, 50 - 3 = 47, and still
    // counts as a payment with its pulse.
    game.data->SetCoin(3);
    const int pulses = game.haptics.Total();
    game.Step();
    EXPECT_EQ(zone->CoinToBuy(), 47) << "the portion of 20 is limited to the balance";
    EXPECT_EQ(game.data->Coin(), 0);
    EXPECT_EQ(game.warnings, 0);

    game.Step(3);
    EXPECT_EQ(zone->CoinToBuy(), 47);
    EXPECT_EQ(game.warnings, 3) << "one warning per step on the zone without coins";
    EXPECT_EQ(game.haptics.Total(), pulses + 1) << "no pulse for a step that takes nothing";
    // The stored price follows the partial payment too, so closing the game now would lose none of
    // it.
    EXPECT_EQ(
        engine::PlayerPrefs::GetInt(game.Key(BuyZone::BUY_ZONE_REMAINNING_PRICE_COUNT, *zone), -1),
        47);
}

TEST(BuyZonePayment, SteppingOffAndOnAgainRestartsTheGrace) {
    ZoneWorld game;
    BuyZone* zone = game.Zone("Zone Seven");
    game.data->SetCoin(100);

    game.StandOn(*zone);
    game.Step(GRACE_STEPS);
    EXPECT_EQ(zone->CoinToBuy(), 7);
    game.Step();
    EXPECT_EQ(zone->CoinToBuy(), 6);

    game.StepOff();
    // Entering again must start the wait from zero. If the grace already served were kept, the
    // zone would charge during the steps below and show less than 6.
    game.StandOn(*zone);
    game.Step(GRACE_STEPS);
    EXPECT_EQ(zone->CoinToBuy(), 6) << "a new entry waits its own 0.5 s";
    game.Step();
    EXPECT_EQ(zone->CoinToBuy(), 5);
}

TEST(BuyZonePayment, EachPortionFliesAsAPooledCoinPropThatLandsInTheZone) {
    ZoneWorld game;
    game.data->SetCoin(5000);
    BuyZone* zone = game.Zone("Zone Thousand");
    game.StandOn(*zone);
    // One step beyond the grace is one payment, hence exactly one prop to follow.
    game.Step(GRACE_STEPS + 1);
    std::vector<MovingObject*> props = game.CoinProps();
    ASSERT_EQ(props.size(), 1u);
    MovingObject* prop = props.front();
    EXPECT_TRUE(prop->GetGameObject().ActiveSelf());

    float highest = 0.0f;
    // The height is sampled at every step because the peak lies somewhere inside the flight.
    // Payments go on meanwhile, so the other nine portions are also made in this loop and the zone
    // is bought before it ends.
    for (int step = 0; step < 14; ++step) {
        game.Step();
        highest = std::max(highest, prop->GetTransform().Position().y);
    }
    EXPECT_GT(highest, 4.0f) << "a jump of height 5";
    game.Step(2);
    EXPECT_FALSE(prop->GetGameObject().ActiveSelf()) << "back in the pool after 0.3 s";
    // The landing point lies 0.1 above the zone's own position.
    const engine::Vector3 coinInput = zone->GetTransform().Position() + engine::Vector3(0, 0.1f, 0);
    EXPECT_LT(engine::Vector3::Distance(prop->GetTransform().Position(), coinInput), 0.01f);

    EXPECT_TRUE(zone->IsBought());
    const std::size_t made = game.CoinProps().size();
    // The ten portions leave on consecutive steps and the first prop is still in the air when the
    // last one starts, so none can be reused yet.
    EXPECT_EQ(made, 10u) << "ten portions, each with its prop";
    // All ten props have to land first. The zone of 7 then needs seven of them and should make no
    // new one.
    game.Step(30);
    BuyZone* seven = game.Zone("Zone Seven");
    game.BuyOut(*seven);
    game.Step(30);
    EXPECT_EQ(game.CoinProps().size(), made) << "landed props are reused";
}

TEST(BuyZonePurchase, BuyingLogsSoundsAndAddsProgressOnceThenTheZoneShrinksAway) {
    ZoneWorld game;
    game.data->SetCoin(7);  // the balance is empty while the bought zone shrinks under the player
    BuyZone* zone = game.Zone("Zone Seven");
    int bought = 0;
    // Counts the event itself, since IsBought alone could not show that it fired twice.
    zone->OnBought.AddListener([&] { ++bought; });

    EXPECT_EQ(game.BuyOut(*zone), 7);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(game.Progress(), 1);
    EXPECT_EQ(game.audio.StartCount(), 1);
    EXPECT_TRUE(zone->GetGameObject().ActiveSelf()) << "it shrinks for 0.5 s first";

    // The player is still on the zone with no coins left. A zone that went on charging after its
    // purchase would warn here or add progress a second time.
    game.Step(30);
    EXPECT_FALSE(zone->GetGameObject().ActiveSelf());
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(game.Progress(), 1);
    EXPECT_EQ(game.analytics.Names(), std::vector<std::string>{"buy_seven"});
    EXPECT_EQ(game.warnings, 0) << "a bought zone takes no more steps";
}

TEST(BuyZoneChain, AZoneWithTwoPrerequisitesShowsOnlyWhenBothAreBought) {
    ZoneWorld game;
    game.data->SetCoin(100);
    auto* gate = game.Zone<UnlockFeatureZone>("Chain Gate");
    ASSERT_NE(gate, nullptr);
    LockedFeature* feature = gate->GetLockedFeature();
    ASSERT_NE(feature, nullptr);
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
    EXPECT_FALSE(feature->GetGameObject().ActiveSelf());

    // The extra steps give a wrong unlock time to appear before the checks.
    game.BuyOut(*game.Zone("Chain First"));
    game.Step(30);
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf()) << "one prerequisite of two changes nothing";
    EXPECT_FALSE(gate->IsUnlocked());

    game.BuyOut(*game.Zone("Chain Second"));
    EXPECT_TRUE(gate->GetGameObject().ActiveSelf());
    EXPECT_TRUE(gate->IsUnlocked());
    // Read right after the purchase, when the growing has just begun; 25 steps later it has
    // reached full size.
    EXPECT_LT(gate->GetTransform().LocalScale().x, 0.1f) << "it pops up from nothing";
    EXPECT_TRUE(gate->Tutorial()->IsPointing()) << "its hint shows once it can be bought";
    game.Step(25);
    EXPECT_FLOAT_EQ(gate->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(gate->CoinToBuy(), 10);
    EXPECT_FALSE(feature->GetGameObject().ActiveSelf());
}

TEST(BuyZoneChain, BuyingAFeatureZoneRevealsItsFeatureWithAPopUp) {
    ZoneWorld game;
    game.data->SetCoin(100);
    auto* gate = game.Zone<UnlockFeatureZone>("Chain Gate");
    game.BuyOut(*game.Zone("Chain First"));
    game.BuyOut(*game.Zone("Chain Second"));
    game.Step(25);

    game.BuyOut(*gate);
    LockedFeature* feature = gate->GetLockedFeature();
    EXPECT_TRUE(feature->GetGameObject().ActiveSelf());
    // The pop-up scales the feature's main render and not the feature's own transform, so the
    // scale is read there.
    EXPECT_LT(feature->MainRender()->LocalScale().x, 0.1f);
    EXPECT_FALSE(gate->Tutorial()->IsPointing()) << "the hint goes once the zone is bought";
    game.Step(25);
    EXPECT_FLOAT_EQ(feature->MainRender()->LocalScale().x, 1.0f);
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
    // Each of the three purchases adds one, and the names sent below keep the order of buying.
    EXPECT_EQ(game.Progress(), 3);
    EXPECT_EQ(game.analytics.Names(),
              (std::vector<std::string>{"buy_chain_first", "buy_chain_second", "buy_chain_gate"}));
}

// The same save folder opened by a second game: the game closed and started again.
class BuyZoneRestart : public testing::Test {
protected:
    prefs_test::TemporaryDirectory folder;
};

TEST_F(BuyZoneRestart, AHalfPaidZoneKeepsItsPaymentsAndAnUnlockedZoneStaysUnlocked) {
    {
        ZoneWorld game(folder.Path());
        game.data->SetCoin(100);
        BuyZone* zone = game.Zone("Zone Seven");
        game.StandOn(*zone);
        // Three payments of 1 after the grace leave 7 - 3 = 4.
        game.Step(GRACE_STEPS + 3);
        ASSERT_EQ(zone->CoinToBuy(), 4);
        game.BuyOut(*game.Zone("Chain First"));
        game.BuyOut(*game.Zone("Chain Second"));
    }
    ZoneWorld game(folder.Path());
    // The two chain zones cost 20 together, on top of the 3 coins already paid here.
    EXPECT_EQ(game.data->Coin(), 100 - 3 - 20);
    BuyZone* zone = game.Zone("Zone Seven");
    EXPECT_TRUE(zone->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zone->IsBought());
    EXPECT_EQ(zone->CoinToBuy(), 4);
    EXPECT_EQ(game.BuyOut(*zone), 4);

    auto* gate = game.Zone<UnlockFeatureZone>("Chain Gate");
    EXPECT_TRUE(gate->GetGameObject().ActiveSelf()) << "its unlock was stored";
    // Unlocked is not bought: the gate can be seen and still asks for its full 10, while its
    // feature stays hidden.
    EXPECT_FALSE(gate->GetLockedFeature()->GetGameObject().ActiveSelf());
    EXPECT_EQ(gate->CoinToBuy(), 10);
}

TEST_F(BuyZoneRestart, AZoneLoadedAsBoughtDoesNotLogSoundOrAddProgressAgain) {
    {
        ZoneWorld game(folder.Path());
        game.data->SetCoin(100);
        game.BuyOut(*game.Zone("Chain First"));
        game.BuyOut(*game.Zone("Chain Second"));
        game.Step(25);
        game.BuyOut(*game.Zone("Chain Gate"));
        game.Step(30);
        ASSERT_EQ(game.Progress(), 3);
    }
    ZoneWorld game(folder.Path());
    game.Step(30);
    // The progress comes from the save. A zone that repeated its purchase on loading would raise
    // it above 3.
    EXPECT_EQ(game.Progress(), 3);
    EXPECT_TRUE(game.analytics.sent.empty());
    EXPECT_EQ(game.audio.StartCount(), 0);
    for (const char* name : {"Chain First", "Chain Second", "Chain Gate"}) {
        SCOPED_TRACE(name);
        BuyZone* zone = game.Zone(name);
        EXPECT_TRUE(zone->IsBought());
        EXPECT_FALSE(zone->GetGameObject().ActiveSelf());
    }
    LockedFeature* feature = game.Zone<UnlockFeatureZone>("Chain Gate")->GetLockedFeature();
    EXPECT_TRUE(feature->GetGameObject().ActiveSelf()) << "a bought zone's feature is there";
    EXPECT_FLOAT_EQ(feature->MainRender()->LocalScale().x, 1.0f) << "without a pop-up";
}

// A save that holds the zone as paid but its hint as never shown (the hint came with a later
// version of the mart): the zone loads bought, and no pointer stays up over nothing to buy.
TEST_F(BuyZoneRestart, AZoneLoadedAsBoughtLeavesItsNeverShownHintAlone) {
    {
        ZoneWorld game(folder.Path());
        // The first game is needed only for its keys, which are built from the zone itself. The
        // two values are then written past the zone, which makes a save that ordinary play would
        // not leave behind.
        const BuyZone& gate = *game.Zone("Chain Gate");
        engine::PlayerPrefs::SetInt(game.Key(BuyZone::IS_ULOCK_BUY_ZONE, gate), 1);
        engine::PlayerPrefs::SetInt(game.Key(BuyZone::BUY_ZONE_REMAINNING_PRICE_COUNT, gate), 0);
    }
    ZoneWorld game(folder.Path());
    game.Step();
    BuyZone* gate = game.Zone("Chain Gate");
    EXPECT_TRUE(gate->IsBought());
    EXPECT_FALSE(gate->Tutorial()->IsPointing());
    // The hint is not marked as shown either, so loading leaves its state untouched.
    EXPECT_FALSE(gate->Tutorial()->IsShowed());
}

}  // namespace

namespace {

// The fallback text lets a missing tag fail as a readable difference instead of reading through a
// null pointer.
std::string TagText(const BuyZone& zone) {
    return zone.CurrentDisplay() ? zone.CurrentDisplay()->Text() : "(no tag)";
}

TEST(BuyZonePriceTag, TheTagShowsWhatIsLeftGrowsWhileThePlayerStandsAndGoesWithThePurchase) {
    // The second argument is given in the price tag tests alone, which look at the zones'
    // displays.
    ZoneWorld game({}, true);
    game.data->SetCoin(100);
    BuyZone* zone = game.Zone("Zone Quarter");
    ASSERT_NE(zone->CurrentDisplay(), nullptr);
    // Kept separately because the zone lets go of its display on purchase, while the tag is still
    // checked afterwards.
    RequirementDisplay* tag = zone->CurrentDisplay();
    EXPECT_EQ(tag->Text(), "25");
    EXPECT_EQ(tag->Target(), zone->GetTransform().Find("PriceTagPoint"));
    EXPECT_EQ(game.Zone("Chain Gate")->CurrentDisplay(), nullptr) << "a locked zone has none";

    game.StandOn(*zone);
    game.Step(GRACE_STEPS + 2);
    // Two payments of 2 are gone: 25 - 4 = 21.
    EXPECT_EQ(tag->Text(), "21");
    EXPECT_NEAR(tag->GetTransform().LocalScale().x, UIPositionControl::SCALE_UP, 1e-4f);
    game.StepOff();
    game.Step(15);
    EXPECT_NEAR(tag->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    game.BuyOut(*zone);
    EXPECT_EQ(zone->CurrentDisplay(), nullptr);
    EXPECT_FALSE(tag->IsAvailable()) << "the tag is back in its pool";
    game.Step(30);
}

TEST_F(BuyZoneRestart, AHalfPaidZoneShowsItsRemainingPriceOnItsTagAfterARestart) {
    {
        ZoneWorld game(folder.Path(), true);
        game.data->SetCoin(100);
        BuyZone* zone = game.Zone("Zone Quarter");
        game.StandOn(*zone);
        // Five payments of 2 leave 25 - 10 = 15. After the restart the tag must show this stored
        // rest and not the original price.
        game.Step(GRACE_STEPS + 5);
        ASSERT_EQ(TagText(*zone), "15");
    }
    ZoneWorld game(folder.Path(), true);
    EXPECT_EQ(TagText(*game.Zone("Zone Quarter")), "15");
    EXPECT_EQ(TagText(*game.Zone("Zone Seven")), "7");
}

}  // namespace
