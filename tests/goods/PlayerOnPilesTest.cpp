/*
 * Puts the player on the fixture's goods piles and checks what each simulation step exchanges. A
 * test moves the player onto a pile, advances a set number of steps and then compares the pile's
 * count, the carried stack, the coin balance or the badge's scale. A goods tray fills the carried
 * stack up to its capacity, while a money pile pays into the coin balance and leaves the stack
 * empty.
 */
#include <gtest/gtest.h>

#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "goods/MoneyContainer.h"
#include "player/Player.h"
#include "player/ShippedPlayerFixture.h"
#include "ui/RequirementDisplay.h"

using namespace engine;
using namespace goods_test;

namespace {

// The shipped player walked onto the piles of the goods fixture.
class PlayerOnPiles : public player_test::ShippedPlayerFixture {
protected:
    // Moves the player and nothing else; goods change hands in the steps run afterwards.
    void StandOn(const ProductContainer& pile) {
        player->GetTransform().SetPosition(pile.GetTransform().Position());
    }
};

TEST_F(PlayerOnPiles, StandingOnAnOutputTrayMovesOneGoodPerStepUntilTheStackIsFull) {
    auto* output = content.Find<FixedPositionProductContainer>("Bread Output");
    for (int count = 0; count < 5; ++count) {
        output->GenerateObject();
    }
    StackCollector* stack = player->Collector();
    stack->SetUpgradeLevel(0);  // as the carrying upgrader does when the map starts
    const int room = 3;
    ASSERT_EQ(stack->Count(), 0);

    StandOn(*output);
    // Runs two steps more than there is room for: the stack reads 1, 2, 3, 3, 3 and the tray keeps
    // 5 - 3 = 2.
    for (int step = 1; step <= room + 2; ++step) {
        Step(1);
        EXPECT_EQ(stack->Count(), std::min(step, room)) << "after step " << step;
    }
    EXPECT_EQ(output->ProductCount(), 5 - room);
    EXPECT_FALSE(stack->CanCollect());
}

TEST_F(PlayerOnPiles, EachBillPickedUpFromAMoneyPilePaysWhatABillIsWorth) {
    auto* money = content.Find<MoneyContainer>("Desk Money");
    ASSERT_EQ(money->ProductCount(), 5);
    const int before = content.data->Coin();

    StandOn(*money);
    Step(2);
    EXPECT_EQ(money->ProductCount(), 3);
    EXPECT_EQ(content.data->Coin(), before + 2);
    // Applies to bills taken from here on: two bills at 1 gave +2, one at 2 makes it +4, and the
    // last two make it +8.
    content.data->SetMoneyReceived(2);  // the double-money boost
    Step(1);
    EXPECT_EQ(content.data->Coin(), before + 4);
    // Two bills are left for five steps, so the extra steps meet an empty pile and must pay
    // nothing.
    Step(5);
    EXPECT_EQ(money->ProductCount(), 0);
    EXPECT_EQ(content.data->Coin(), before + 8);
    EXPECT_EQ(player->Collector()->Count(), 0) << "bills fly to the player, not into the stack";
}

}  // namespace

namespace {

TEST_F(PlayerOnPiles, TheShelfBadgeGrowsWhileThePlayerStandsOnTheShelf) {
    auto* shelf = content.Find<FixedPositionProductContainer>("Bread Shelf");
    RequirementDisplay* badge = shelf->CurrentDisplay();
    ASSERT_NE(badge, nullptr);
    StandOn(*shelf);
    // Fifteen steps give the scale time to settle within 1e-4 of its target, here and after
    // walking off.
    Step(15);
    EXPECT_NEAR(badge->GetTransform().LocalScale().x, UIPositionControl::SCALE_UP, 1e-4f);
    player->GetTransform().SetPosition(Vector3(0, 0, -20));
    Step(15);
    EXPECT_NEAR(badge->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// The effect's bills only show a payment booked in full at once: with double money too, the
// player gets the amount, not the amount plus what the bills would pay.
TEST_F(PlayerOnPiles, ReceivingMoneyCreditsTheAmountOnceWhateverABillIsWorth) {
    Transform& atm = content.world.CreateGameObject("Atm")->GetTransform();
    for (const int billWorth : {1, 2}) {
        SCOPED_TRACE(billWorth);
        content.data->SetMoneyReceived(billWorth);
        const int before = content.data->Coin();
        player->ReceiveMoney(25, &atm, nullptr);
        // Checked before any step runs, so the credit cannot depend on the bills' flight. The
        // check after 40 steps would catch bills that pay again on arrival.
        EXPECT_EQ(content.data->Coin(), before + 25) << "credited at once";
        Step(40);
        EXPECT_EQ(content.data->Coin(), before + 25) << "after the bills flew in";
    }
}

}  // namespace
