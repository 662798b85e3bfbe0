#include "bots/StaffFixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/PoolObjects.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/Resources.h"
#include "player/Player.h"

using namespace engine;
using staff_test::StaffMart;

namespace {

// The shipped bin placed in the first mart, and the player walking into it with a full stack
// of two kinds of goods: it loses one good per physics step, whatever its kind, and each good
// flies into the bin and goes back to its pool.
TEST_F(StaffMart, PlayerStandingAtABinLosesAGoodPerPhysicsStepOfEveryKind) {
    ASSERT_NE(Place<Behaviour>("prefabs/stations/RecyleBin", Vector3(0, 0, 5)), nullptr);
    Player& player = mart.The<Player>();
    StackCollector& stack = *player.Collector();
    auto& pool = mart.The<NimloExtension::Common::PoolObjects>();
    std::vector<Product*> goods;
    for (const char* kind : {"products/bread", "products/juice", "products/bread"}) {
        Product* good =
            pool.SpawnObject<Product>(Resources::Load<ProductData>(kind)->Prefab(), nullptr);
        stack.Collect(good);
        goods.push_back(good);
    }
    ASSERT_EQ(stack.Count(), 3);

    player.GetTransform().SetPosition(Vector3(0, 0, 5.5f));
    int steps = 0;
    while (!stack.IsEmpty() && steps < 10) {
        mart.World().Frame(0.02);  // one physics step per frame
        ++steps;
    }
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_LE(steps, 4) << "one good per physics step, after the step that finds the player";
    StepFor(0.6);
    for (Product* good : goods) {
        EXPECT_FALSE(good->GetGameObject().ActiveSelf()) << "back in the pool after its throw";
    }
}

}  // namespace
