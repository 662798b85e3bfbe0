/*
 * Packs goods into a box spawned from the pool and counts frames to check when the lid closes,
 * when the finishing step runs and where each good ends up. A test spawns a box, makes a row of
 * bread on a counter, hands it to Pack and then runs frames, since packing only moves on with the
 * world. The later tests follow the box to the end of its use: Clear gives the goods back, Recyle
 * returns the box, and the next spawn must find it open and empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "goods/GoodsFixture.h"
#include "platform/anim/Animator.h"
#include "stations/PackagingBox.h"
#include "stations/PackagingBoxAnimation.h"

using namespace engine;
using goods_test::ContentWorld;

namespace {

// Frames of 1/60 s in the box's waits.
constexpr int FRAMES_PER_PRODUCT = 12;  // 0.2 s
// Counted from the closing of the lid: with 3 goods the lid closes at frame 36 and the box
// finishes at frame 66.
constexpr int FRAMES_TO_CLOSE = 30;     // 0.5 s

// The shipped box template, spawned through the pool beside a counter of loose bread.
class PackagingBoxTest : public testing::Test {
protected:
    // Uses EXPECT because the fatal assertions cannot be used in a function that returns a value.
    // The result may therefore be null, and each test asserts on it before going on.
    PackagingBox* SpawnBox() {
        GameObject* prefab = content.library.FindTemplate("prefabs/goods/PackagingBox");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) {
            return nullptr;
        }
        return content.pool->SpawnObject<PackagingBox>(prefab->GetComponent<PackagingBox>(),
                                                       Vector3(0.0f, 1.0f, 0.0f), nullptr);
    }

    // Goods lying in a row on a counter away from the box, as a customer's stack hands them.
    std::vector<Product*> Goods(int count) {
        // Without the bread asset the loop does not run and the list comes back empty. The last
        // element counts as the top of the stack.
        ProductData* bread = content.Asset("products/bread");
        EXPECT_NE(bread, nullptr);
        std::vector<Product*> goods;
        for (int i = 0; i < count && bread; ++i) {
            Product* good = bread->GenerateObject(&counter->GetTransform());
            good->GetTransform().SetLocalPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
            goods.push_back(good);
        }
        return goods;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            content.world.Frame(goods_test::FRAME);
        }
    }

    ContentWorld content;
    // Created through content, so it has to be declared after it.
    GameObject* counter = content.world.CreateGameObject("Counter");
};

// Timeline for n goods: the lid closes at 0.2 n s, the box reports at 0.2 n + 0.5 s, each
// not a frame earlier.
class PackingTimeline : public PackagingBoxTest, public testing::WithParamInterface<int> {};

TEST_P(PackingTimeline, ClosesAfterTheLastGoodAndFinishesHalfASecondLater) {
    const int count = GetParam();
    PackagingBox* box = SpawnBox();
    ASSERT_NE(box, nullptr);
    PackagingBoxAnimation* animation = box->AnimationController();
    ASSERT_NE(animation, nullptr);
    auto* animator = animation->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    int finished = 0;
    box->Pack(Goods(count), [&finished] { ++finished; });

    // With no goods this is 0 and no frame is run: the lid must be closed as soon as Pack returns.
    const int closeFrame = count * FRAMES_PER_PRODUCT;
    if (closeFrame > 0) {
        // Stopping one frame short and then running a single one pins the closing to an exact
        // frame: for 7 goods, still open at 83 and closed at 84.
        RunFrames(closeFrame - 1);
        EXPECT_FALSE(animation->IsClosed()) << "closed before the last good went in";
        RunFrames(1);
    }
    EXPECT_TRUE(animation->IsClosed());
    EXPECT_TRUE(animator->GetTrigger(PackagingBoxAnimation::STOP_PRODUCTION));
    EXPECT_TRUE(box->IsPacking());

    RunFrames(FRAMES_TO_CLOSE - 1);
    EXPECT_EQ(finished, 0) << "finished before the half second after closing";
    RunFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->IsPacking());
    EXPECT_EQ(box->PackagedCount(), count);

    // One more second, long enough for a repeated finishing step to show up in the counter.
    RunFrames(60);
    EXPECT_EQ(finished, 1) << "the finishing step runs once";
}

// 0 covers the box that closes at once, and 7 is more than the four slots, so the timing is also
// checked when slots are used twice.
INSTANTIATE_TEST_SUITE_P(GoodsInTheBox, PackingTimeline, testing::Values(0, 1, 3, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Goods";
                         });

TEST_F(PackagingBoxTest, PacksTheLastGoodFirstAndWrapsRoundTheSlots) {
    PackagingBox* box = SpawnBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->SlotCount(), 4);
    const std::vector<Product*> goods = Goods(6);
    // A null finishing step is allowed; the packing itself runs the same.
    box->Pack(goods, nullptr);

    // The first good sets off without a wait, so good 5 moves in frame 1 and good 4 has followed
    // by frame 13.
    RunFrames(1);
    EXPECT_TRUE(goods[5]->IsMoving()) << "the top of the stack goes in first";
    EXPECT_FALSE(goods[4]->IsMoving()) << "the next one waits 0.2 s";
    RunFrames(FRAMES_PER_PRODUCT);
    EXPECT_TRUE(goods[4]->IsMoving());
    EXPECT_FALSE(goods[0]->IsMoving());

    // Six goods and the closing need 6 * 12 + 30 = 102 frames. With the 13 already run this makes
    // 115, so the last move has ended too.
    RunFrames(6 * FRAMES_PER_PRODUCT + FRAMES_TO_CLOSE);
    // Packing order 5, 4, 3, 2, 1, 0 into slots 0, 1, 2, 3, then 0 and 1 again.
    const int expectedSlot[] = {1, 0, 3, 2, 1, 0};
    // Good i is packed as number 5 - i and goes to slot (5 - i) % 4: good 5 to slot 0, good 2 to
    // slot 3, good 0 to slot 1.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("good " + std::to_string(i));
        // Goods hang under the box itself and not under a slot, so two goods can share a slot's
        // position and their local positions compare directly with the slot's.
        EXPECT_EQ(goods[i]->GetTransform().Parent(), &box->GetTransform());
        EXPECT_FALSE(goods[i]->IsMoving());
        const Vector3 slot = box->Slot(expectedSlot[i])->LocalPosition();
        EXPECT_LT(Vector3::Distance(goods[i]->GetTransform().LocalPosition(), slot), 1e-4f);
    }
}

TEST_F(PackagingBoxTest, ClearHandsThePackedGoodsBackToTheirPool) {
    PackagingBox* box = SpawnBox();
    ASSERT_NE(box, nullptr);
    const std::vector<Product*> goods = Goods(3);
    box->Pack(goods, nullptr);
    RunFrames(3 * FRAMES_PER_PRODUCT + FRAMES_TO_CLOSE);

    box->Clear();
    EXPECT_EQ(box->PackagedCount(), 0);
    for (Product* good : goods) {
        // IsAvailable reads false for a good lying idle in its pool, so false here means that it
        // was handed back.
        EXPECT_FALSE(good->IsAvailable());
        EXPECT_FALSE(good->GetGameObject().ActiveSelf());
    }
    ProductData* bread = content.Asset("products/bread");
    EXPECT_EQ(bread->GenerateObject(&counter->GetTransform()), goods.front())
        << "the next bread is the oldest idle one";
}

TEST_F(PackagingBoxTest, ABoxTakenFromThePoolAgainIsOpen) {
    PackagingBox* box = SpawnBox();
    ASSERT_NE(box, nullptr);
    box->Pack(Goods(1), nullptr);
    RunFrames(FRAMES_PER_PRODUCT + FRAMES_TO_CLOSE + 30);
    PackagingBoxAnimation* animation = box->AnimationController();
    ASSERT_TRUE(animation->IsClosed());
    // The goods are handed back before the box is, so the box goes into the pool with nothing
    // packed in it.
    box->Clear();
    box->Recyle();

    PackagingBox* again = SpawnBox();
    // Being the same object also keeps the animation pointer taken above valid for the checks that
    // follow.
    ASSERT_EQ(again, box) << "the pool hands out the same box";
    EXPECT_FALSE(animation->IsClosed());
    EXPECT_FALSE(
        animation->GetComponent<Animator>()->GetTrigger(PackagingBoxAnimation::STOP_PRODUCTION))
        << "a close left over from the last customer would shut the new box at once";
    EXPECT_EQ(again->PackagedCount(), 0);

    int finished = 0;
    // A second packing has to keep the timing of a new box: 2 * 12 + 30 = 54 frames for two goods.
    again->Pack(Goods(2), [&finished] { ++finished; });
    RunFrames(2 * FRAMES_PER_PRODUCT + FRAMES_TO_CLOSE);
    EXPECT_EQ(finished, 1);
}

}  // namespace
