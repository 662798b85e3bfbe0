#include <gtest/gtest.h>

#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "goods/MoneyContainer.h"
#include "player/Player.h"
#include "player/ShippedPlayerFixture.h"

using namespace engine;
using namespace goods_test;

namespace {

// The shipped player walked onto the piles of the goods fixture.
class PlayerOnPiles : public player_test::ShippedPlayerFixture {
protected:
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
    content.data->SetMoneyReceived(2);  // the double-money boost
    Step(1);
    EXPECT_EQ(content.data->Coin(), before + 4);
    Step(5);
    EXPECT_EQ(money->ProductCount(), 0);
    EXPECT_EQ(content.data->Coin(), before + 8);
    EXPECT_EQ(player->Collector()->Count(), 0) << "bills fly to the player, not into the stack";
}

}  // namespace
