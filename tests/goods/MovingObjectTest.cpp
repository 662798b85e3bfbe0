/*
 * Checks how goods and bills jump, scale, turn and go back to the pool. Time is simulated: each
 * test starts a movement, advances the world in frames of 1/60 second and reads the transforms at
 * chosen moments. The fixture gives every test a fresh world and one good taken from its product
 * data. The tests that need bills or the coin count build their own world instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "goods/GoodsFixture.h"
#include "goods/MoneyProduct.h"

using namespace engine;
using namespace goods_test;

namespace {

// Reads the model child, not the good itself, whose own scale is separate. The object must have
// its main render set.
float ModelScale(const MovingObject& object) {
    return object.MainRender()->LocalScale().x;
}

class MovingObjectTest : public testing::Test {
protected:
    // Declared first because the members below are built from it in this order, and so that it is
    // destroyed after them.
    GoodsWorld goods;
    Product* goodTemplate = goods.MakeTemplate("Good");
    std::unique_ptr<ProductData> kind = goods.MakeData(1, goodTemplate);
    Product* good = kind->GenerateObject(nullptr);
};

TEST_F(MovingObjectTest, ASecondJumpStopsTheFirstWhereItIsAndOnlyTheSecondFinishes) {
    int firstFinished = 0;
    int secondFinished = 0;
    good->Jump(Vector3(4, 0, 0), 0.5f, 1.0f, [&] { ++firstFinished; });
    goods.Run(0.25);
    const Vector3 midway = good->GetTransform().Position();
    // Keeps the midpoint over 0.5 away from both x = 0 and x = 4. Without that, the 0.2 tolerance
    // below could not tell carrying on from here from a restart or a leap to the end.
    ASSERT_GT(midway.x, 0.5f);
    ASSERT_LT(midway.x, 3.5f);

    good->Jump(Vector3(0, 0, 4), 0.5f, 1.0f, [&] { ++secondFinished; });
    goods.Run(FRAME);
    EXPECT_NEAR(good->GetTransform().Position().x, midway.x, 0.2f) << "starts from where it was";
    // By now the first jump's half second is long over, so a count of 0 means it was cancelled,
    // not that it is still under way.
    goods.Run(0.6);
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(secondFinished, 1);
    EXPECT_NEAR(Vector3::Distance(good->GetTransform().Position(), Vector3(0, 0, 4)), 0.0f, 1e-4f);
}

TEST_F(MovingObjectTest, EveryJumpEndsWithTheImpressBounceBackToUnitScale) {
    good->GetTransform().SetPosition(Vector3::Zero());
    good->Jump(Vector3(1, 0, 0), 0.2f, 1.0f);
    float largest = 0.0f;
    // 40 frames are about 0.67 seconds, enough for the 0.2 second jump and the bounce after it.
    // The scale is sampled on every frame to catch the peak, and the tolerance allows for a peak
    // between two frames.
    for (int frame = 0; frame < 40; ++frame) {
        goods.Run(FRAME);
        largest = std::max(largest, ModelScale(*good));
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(ModelScale(*good), 1.0f);
}

TEST_F(MovingObjectTest, ALocalRecyleJumpLandsGoesBackToThePoolAndEndsAtUnitScale) {
    GameObject* carrier = goods.world.CreateGameObject("Player");
    carrier->GetTransform().SetPosition(Vector3(5, 0, 0));
    good->GetTransform().SetParent(&carrier->GetTransform(), true);

    good->LocalRecyleJump(Vector3(0, 1, 0), 0.5f);
    // Halfway through the jump the model has begun to shrink; the next 0.3 seconds pass the
    // landing at 0.5.
    goods.Run(0.25);
    EXPECT_LT(ModelScale(*good), 1.0f);
    EXPECT_GT(ModelScale(*good), 0.7f);
    goods.Run(0.3);
    EXPECT_FALSE(good->GetGameObject().ActiveSelf()) << "recycled on landing";
    // The scale has to be back at 1 although the object is already inactive in the pool.
    goods.Run(0.4);
    EXPECT_FLOAT_EQ(ModelScale(*good), 1.0f) << "what the next user of the bill expects";
    EXPECT_EQ(kind->GenerateObject(nullptr), good) << "the pool hands it out again";
}

TEST_F(MovingObjectTest, ScaleUpCancelsARunningBounceAndGrowsFromNothing) {
    good->ImpressScale();
    // Three frames in, the bounce is still running, so there is something for ScaleUp to cancel.
    goods.Run(0.05);
    good->ScaleUp();
    EXPECT_FLOAT_EQ(ModelScale(*good), 0.0f);
    float largest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        goods.Run(FRAME);
        largest = std::max(largest, ModelScale(*good));
    }
    // A bounce reaches about 1.2, as the jump test shows, so a leftover one would stand out; the
    // margin only covers rounding.
    EXPECT_LE(largest, 1.0f + 1e-5f) << "no bounce is left over";
    EXPECT_FLOAT_EQ(ModelScale(*good), 1.0f);
}

TEST_F(MovingObjectTest, ScaleDownAndRecyleShrinksToNothingThenRecycles) {
    good->ScaleDownAndRecyle(0.3f);
    goods.Run(0.2);
    EXPECT_TRUE(good->GetGameObject().ActiveSelf());
    goods.Run(0.15);
    EXPECT_FALSE(good->GetGameObject().ActiveSelf());
    // Unlike after the local recycle jump, the model stays at 0 in the pool.
    EXPECT_FLOAT_EQ(ModelScale(*good), 0.0f);
}

TEST_F(MovingObjectTest, WorldRotateTurnsTheShortWayAtAnEvenPace) {
    good->GetTransform().SetEulerAngles(Vector3(0, 350, 0));
    good->WorldRotate(Vector3(0, 30, 0), 0.4f);
    goods.Run(0.2);
    // From 350 to 30 the short way is 40 degrees through 0, so half the time gives 350 + 20 = 370,
    // which is 10. The long way would be at 190 here.
    EXPECT_NEAR(good->GetTransform().EulerAngles().y, 10.0f, 1.0f);
    goods.Run(0.25);
    EXPECT_NEAR(good->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

// Goods grow in where a pile makes them; bills are there at full size at once.
TEST(ProductInit, PlacesTheGoodAndOnlyOrdinaryGoodsGrowIn) {
    GoodsWorld goods;
    Product* goodTemplate = goods.MakeTemplate("Good");
    engine::GameObject* billRoot = goods.world.CreateTemplateObject("Bill");
    auto* billTemplate = billRoot->AddComponent<MoneyProduct>();
    billTemplate->SetMainRender(
        &goods.world.CreateTemplateObject("Model", &billRoot->GetTransform())->GetTransform());
    struct Case {
        Product* prefab;
        float modelScaleAtStart;
    };
    for (const Case& c : {Case{goodTemplate, 0.0f}, Case{billTemplate, 1.0f}}) {
        SCOPED_TRACE(c.prefab->Name());
        std::unique_ptr<ProductData> kind = goods.MakeData(7, c.prefab);
        Product* product = kind->GenerateObject(nullptr);
        // An odd scale, as an earlier user might leave it, shows that Init sets the object's own
        // scale back to 1.
        product->GetTransform().SetLocalScale(Vector3(3, 3, 3));
        product->Init(Vector3(1, 2, 3), Vector3(0, 90, 0));

        EXPECT_EQ(product->CurrentData(), kind.get());
        EXPECT_NEAR(Vector3::Distance(product->GetTransform().Position(), Vector3(1, 2, 3)), 0,
                    1e-5f);
        EXPECT_NEAR(product->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_FLOAT_EQ(product->GetTransform().LocalScale().x, 1.0f);
        // Read before any frame has run, so this is the scale Init itself leaves: 0 for the good,
        // 1 for the bill.
        EXPECT_FLOAT_EQ(ModelScale(*product), c.modelScaleAtStart);
        goods.Run(0.6);
        EXPECT_FLOAT_EQ(ModelScale(*product), 1.0f);
    }
}

TEST(MoneyProduct, APickedUpBillPaysWhatABillIsWorthNow) {
    GoodsWorld goods;
    for (int worth : {1, 2}) {
        goods.data->SetMoneyReceived(worth);
        // Taken anew in each round, as the coins add up: the bills worth 1 and 2 raise the total
        // by 3 over the loop.
        const int before = goods.data->Coin();
        engine::GameObject* object = goods.world.CreateGameObject("Bill");
        object->AddComponent<MoneyProduct>()->OnPlayerCollect();
        EXPECT_EQ(goods.data->Coin(), before + worth);
        // The coins earned in map 0 can equal the balance because nothing is spent in this world.
        EXPECT_EQ(goods.data->GetCoinEarnedInMap(0), before + worth);
    }
}

}  // namespace
