/*
 * Exercises piles of goods in a loaded scene: exchanging goods with a stack, saving counts, laying
 * out slots and limiting how many goods are drawn. A pile's count is kept in PlayerPrefs under
 * STACK_COUNT plus the pile's id, and loading the scene again rebuilds the pile from it, which is
 * how a later session is simulated. ProductCount is the full count, DrawnCount the part laid out
 * as objects. Counts change within the call itself, whereas flights and the oven need content.Run,
 * so positions are compared after a run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "data/DataIdentifier.h"
#include "goods/DeveloperMode.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "goods/MoneyContainer.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "ui/RequirementDisplay.h"

using namespace engine;
using namespace goods_test;

namespace {

// The shipped fixture: a bread output tray topped up by an oven once a second, a 6-slot bread
// shelf, a desk's money pile with 5 bills to start with and a carrier with a 3-high stack.
class GoodsScene : public testing::Test {
protected:
    ContentWorld content;
    FixedPositionProductContainer* output = nullptr;
    FixedPositionProductContainer* shelf = nullptr;
    MoneyContainer* money = nullptr;
    StackCollector* stack = nullptr;

    void SetUp() override { LoadScene(); }

    // Also called in mid-test to simulate a restart. It looks all four pointers up afresh, so pile
    // and product pointers copied from before the call should not be used after it. A failed
    // assertion returns from this helper alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void LoadScene() {
        ASSERT_NO_FATAL_FAILURE(content.Load("Fixture Goods"));
        output = content.Find<FixedPositionProductContainer>("Bread Output");
        shelf = content.Find<FixedPositionProductContainer>("Bread Shelf");
        money = content.Find<MoneyContainer>("Desk Money");
        stack = content.Find<StackCollector>("Carrier/Stack");
        ASSERT_TRUE(output && shelf && money && stack);
    }

    ProductData* Bread() { return content.Asset("products/bread"); }
    ProductData* Juice() { return content.Asset("products/juice"); }

    // Makes a good that belongs to no pile and puts it on the carrier's stack. The tests stay
    // within the stack's three places.
    Product* Carry(ProductData* kind) {
        Product* product = kind->GenerateObject(nullptr);
        stack->Collect(product);
        return product;
    }

    // Reads the save directly instead of asking the pile. The default of -1 keeps "nothing stored"
    // apart from a stored count of 0.
    static int Stored(ProductContainer& pile) {
        return PlayerPrefs::GetInt(
            ProductContainer::STACK_COUNT + pile.GetComponent<DataIdentifier>()->UniqueID(), -1);
    }
};

TEST_F(GoodsScene, AnOutputTrayHandsOneGoodPerStepAndOnlyWhileTheStackHasRoom) {
    for (int count = 0; count < 3; ++count) {
        output->GenerateObject();
    }
    // Two juices leave one of the three places free, so the first exchange succeeds and the second
    // finds the stack full.
    Carry(Juice());
    Carry(Juice());
    Product* top = output->At(2);

    output->ExchangeWith(*stack);
    EXPECT_EQ(output->ProductCount(), 2);
    EXPECT_EQ(stack->At(2), top) << "the top good of the tray";
    output->ExchangeWith(*stack);
    EXPECT_EQ(output->ProductCount(), 2) << "the stack is full";

    // Freeing one place allows one more transfer, which leaves 3 - 2 = 1 both on the tray and in
    // the save.
    stack->PopLast()->Recyle();
    output->ExchangeWith(*stack);
    EXPECT_EQ(output->ProductCount(), 1);
    EXPECT_EQ(Stored(*output), 1);
    EXPECT_TRUE(Bread()->IsUnlocked()) << "an output pile of bread has loaded";
}

TEST_F(GoodsScene, AShelfTakesOnlyItsOwnGoodTopmostFirst) {
    // The juice between the two breads shows that the shelf looks down past goods it does not
    // take.
    Product* lowerBread = Carry(Bread());
    Carry(Juice());
    Product* upperBread = Carry(Bread());

    shelf->ExchangeWith(*stack);
    EXPECT_EQ(shelf->At(0), upperBread);
    shelf->ExchangeWith(*stack);
    EXPECT_EQ(shelf->At(1), lowerBread);
    // This third exchange finds juice alone, so nothing moves and the counts stay at 2 and 1.
    shelf->ExchangeWith(*stack);
    EXPECT_EQ(shelf->ProductCount(), 2);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CountOf(Juice()->ID()), 1);
    EXPECT_EQ(Stored(*shelf), 2);
    EXPECT_FALSE(Juice()->IsUnlocked()) << "input piles unlock nothing";

    content.Run(0.6);
    EXPECT_NEAR(Vector3::Distance(upperBread->GetTransform().Position(),
                                  shelf->GetTransform().Find("Slots/Slot 0")->Position()),
                0.0f, 1e-4f);
}

TEST_F(GoodsScene, CountsAreSavedUnderThePileIdAndThePilesAreRebuiltWhenTheSceneLoadsAgain) {
    for (int count = 0; count < 4; ++count) {
        shelf->GenerateObject();
    }
    output->GenerateObject();
    output->GenerateObject();
    // Leaves four of the five bills, so a reload that laid the first bills again would show up in
    // the count.
    stack->Collect(money->PopLastObject());
    // Copied out before the reload, which points shelf at a newly found pile.
    const std::string shelfId = shelf->GetComponent<DataIdentifier>()->UniqueID();
    ASSERT_EQ(shelfId.size(), 32u);

    ASSERT_NO_FATAL_FAILURE(LoadScene());
    EXPECT_EQ(shelf->ProductCount(), 4);
    EXPECT_EQ(output->ProductCount(), 2);
    EXPECT_EQ(money->ProductCount(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("STACK_COUNT_") + shelfId), 4);
    for (int index = 0; index < 4; ++index) {
        ASSERT_NE(shelf->At(index), nullptr);
        EXPECT_EQ(shelf->At(index)->CurrentData(), Bread());
    }
    content.Run(0.6);
    EXPECT_NEAR(Vector3::Distance(shelf->At(3)->GetTransform().Position(),
                                  shelf->GetTransform().Find("Slots/Slot 3")->Position()),
                0.0f, 1e-4f);
}

TEST_F(GoodsScene, AMoneyPileLaysItsFirstBillsOncePerSave) {
    EXPECT_EQ(money->ProductCount(), 5);
    money->PopLastObject()->Recyle();
    money->PopLastObject()->Recyle();

    ASSERT_NO_FATAL_FAILURE(LoadScene());
    EXPECT_EQ(money->ProductCount(), 3) << "the first 5 are not laid again";
}

// rowCount 2 and colCount 3: one layer of six centred on the pile, then the next layer up.
TEST_F(GoodsScene, ADynamicPileFillsCentredLayersFromTheBottomUp) {
    const float x = 0.28f;
    const float y = 0.045f;
    const float z = 0.52f;
    // The column varies fastest and runs along z. Index 4 is row 1, column 1 of the bottom layer,
    // so (0.14, 0, 0); index 6 wraps to row 0, column 0 one bill height up.
    const Vector3 expected[] = {{-x / 2, 0, -z}, {-x / 2, 0, 0}, {-x / 2, 0, z}, {x / 2, 0, -z},
                                {x / 2, 0, 0},   {x / 2, 0, z},  {-x / 2, y, -z}};
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(index);
        const Vector3 slot = money->LocalSlot(index);
        EXPECT_NEAR(slot.x, expected[index].x, 1e-5f);
        EXPECT_NEAR(slot.y, expected[index].y, 1e-5f);
        EXPECT_NEAR(slot.z, expected[index].z, 1e-5f);
    }
}

TEST_F(GoodsScene, ALowerCapacityOnASixSlotShelfLetsExactlyOneMoreIn) {
    for (int count = 0; count < 3; ++count) {
        shelf->GenerateObject();
    }
    // With three goods on the shelf, the fourth fills the lowered capacity although two of the six
    // slots are still free.
    shelf->SetMaxCapcity(4);
    EXPECT_EQ(shelf->MaxSlotCount(), 4);
    EXPECT_TRUE(shelf->CanPushProduct());
    shelf->GenerateObject();
    EXPECT_FALSE(shelf->CanPushProduct());
}

TEST_F(GoodsScene, AShelfBadgeShowsWhatItHoldsOfWhatItTakesAfterEveryChange) {
    RequirementDisplay* badge = shelf->CurrentDisplay();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Target(), shelf->GetTransform().Find("Badge Point"));
    EXPECT_EQ(badge->Text(), "0/6");
    EXPECT_EQ(output->CurrentDisplay(), nullptr) << "a tray without a badge template";

    for (int count = 0; count < 3; ++count) {
        shelf->GenerateObject();
    }
    EXPECT_EQ(badge->Text(), "3/6");
    // The capacity is half of the badge's text, so the text must change here without any good
    // moving.
    shelf->SetMaxCapcity(4);
    EXPECT_EQ(badge->Text(), "3/4");
    shelf->PopLastObject()->Recyle();
    EXPECT_EQ(badge->Text(), "2/4");
}

TEST_F(GoodsScene, TakingMoreThanThePileHoldsTakesNothing) {
    // Asking for six of five is all or nothing: the result is an empty optional, not the five
    // bills that exist.
    EXPECT_FALSE(money->PopLastObjects(6).has_value());
    EXPECT_EQ(money->ProductCount(), 5);
    const auto taken = money->PopLastObjects(2);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->size(), 2u);
    EXPECT_EQ(money->ProductCount(), 3);
}

TEST_F(GoodsScene, TheOvenFillsTheTrayOncePerDelayAndKeepsReArmingWhileItIsFull) {
    content.Run(3.0);
    EXPECT_EQ(output->ProductCount(), 2) << "made at 1 s and 2 s of its life";
    // Brings the time to 7.5 s, well past the sixth good, so the tray has reached its limit of
    // six.
    content.Run(4.5);
    EXPECT_EQ(output->ProductCount(), 6);
    content.Run(2.0);
    EXPECT_EQ(output->ProductCount(), 6) << "full: nothing more";

    output->PopLastObject()->Recyle();
    // Slightly more than one delay. The timer kept running while the tray was full, so a freed
    // place waits one period at most.
    content.Run(1.05);
    EXPECT_EQ(output->ProductCount(), 6) << "the next good within one delay";
}

TEST(MoneyPileDeveloperKey, GAddsABillOnlyInDeveloperMode) {
    auto keys = std::make_shared<VirtualInput>();
    // The backend is shared by the whole process. It is set before the scene loads and put back to
    // null at the end, so later tests do not inherit these keys.
    Input::SetBackend(keys);
    ContentWorld content;
    ASSERT_NO_FATAL_FAILURE(content.Load("Fixture Goods"));
    auto* money = content.Find<MoneyContainer>("Desk Money");
    ASSERT_NE(money, nullptr);
    // One key press as the frame loop sees it: down for one frame, then released for two, so that
    // the next tap counts as a new press.
    auto tap = [&] {
        keys->Press(KeyCode::G);
        content.Run(FRAME);
        keys->Release(KeyCode::G);
        content.Run(2 * FRAME);
    };

    tap();
    EXPECT_EQ(money->ProductCount(), 5) << "a player's desktop gets no free money";
    // A static switch, so it is turned off again right after the two taps: 5 + 2 = 7 bills.
    DeveloperMode::SetEnabled(true);
    tap();
    tap();
    DeveloperMode::SetEnabled(false);
    EXPECT_EQ(money->ProductCount(), 7);
    Input::SetBackend(nullptr);
}

// What a later session finds in the save, put there before the scene loads again.
class StoredPiles : public GoodsScene {
protected:
    // Needs a pile from an earlier load, because its id forms the key. The count is written
    // directly before loading, so the new pile is built from it. Afterwards use the fixture's
    // members, not the pointer that was passed in.
    void LoadWithStored(ProductContainer* pile, int count) {
        PlayerPrefs::SetInt(
            ProductContainer::STACK_COUNT + pile->GetComponent<DataIdentifier>()->UniqueID(),
            count);
        ASSERT_NO_FATAL_FAILURE(LoadScene());
    }

    // Looks through the whole world instead of the pile's own list, so a bill object left lying
    // about after a payment would raise the count.
    int BillObjects() {
        int bills = 0;
        for (const Product* product : content.world.FindObjectsOfType<Product>()) {
            bills += product->CurrentData() == content.Asset("products/money") ? 1 : 0;
        }
        return bills;
    }
};

TEST_F(StoredPiles, ACountAboveWhatTheShelfTakesIsKeptWholeAndItTakesNoMoreUntilBelowIt) {
    ASSERT_NO_FATAL_FAILURE(LoadWithStored(shelf, 9));
    EXPECT_EQ(shelf->ProductCount(), 9);
    EXPECT_EQ(shelf->DrawnCount(), 6) << "one good per slot";
    EXPECT_EQ(Stored(*shelf), 9);
    EXPECT_FALSE(shelf->CanPushProduct());

    // Nine stored with six drawn means three are merely held. Pops 1 to 3 use those up and leave
    // six drawn; the fourth takes a drawn one, giving 5 counted and 5 drawn.
    for (int taken = 1; taken <= 4; ++taken) {
        ASSERT_NE(shelf->PopLastObject(), nullptr) << "pop " << taken;
    }
    EXPECT_EQ(shelf->ProductCount(), 5);
    EXPECT_EQ(shelf->DrawnCount(), 5) << "the held goods went first";
    EXPECT_TRUE(shelf->CanPushProduct());
}

TEST_F(StoredPiles, AHugeMoneyPileDrawsItsGridToASetHeightAndCountsTheRestWhole) {
    constexpr int STORED = 50000;
    ASSERT_NO_FATAL_FAILURE(LoadWithStored(money, STORED));
    const int drawn = money->DrawLimit();
    // Two rows, three columns and twenty layers make 120 drawn bills; the other 49880 exist as a
    // number.
    EXPECT_EQ(drawn, 2 * 3 * 20);
    EXPECT_EQ(money->ProductCount(), STORED);
    EXPECT_EQ(money->DrawnCount(), drawn);
    EXPECT_EQ(BillObjects(), drawn);

    Product* bottom = money->At(0);
    Product* taken = money->PopLastObject();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->CurrentData(), content.Asset("products/money"));
    EXPECT_EQ(money->DrawnCount(), drawn) << "a held bill is taken first";
    EXPECT_EQ(money->At(0), bottom);
    EXPECT_EQ(Stored(*money), STORED - 1);
    // Taking several at once works on held bills as well: 1 + 30 taken leaves 49969.
    const auto stolen = money->PopLastObjects(30);
    ASSERT_TRUE(stolen.has_value());
    EXPECT_EQ(stolen->size(), 30u);
    EXPECT_EQ(money->ProductCount(), STORED - 31);
}

TEST_F(StoredPiles, ABillPaidOntoAPileAtItsDrawnHeightIsCountedAtOnceAndLandsBackInThePool) {
    // The limit is read as an argument, before the reload replaces money, and fills the pile to
    // the last drawn place.
    ASSERT_NO_FATAL_FAILURE(LoadWithStored(money, money->DrawLimit()));
    Transform& till = content.world.CreateGameObject("Till")->GetTransform();
    // The count and the save rise within this call, while the bill is still on its way from the
    // till. After 0.6 s the object count must be back at the limit.
    money->GenerateObject(till);
    EXPECT_EQ(money->ProductCount(), money->DrawLimit() + 1);
    EXPECT_EQ(Stored(*money), money->DrawLimit() + 1);
    content.Run(0.6);
    EXPECT_EQ(BillObjects(), money->DrawLimit()) << "the paid bill went back to its pool";
    EXPECT_EQ(money->DrawnCount(), money->DrawLimit());
}

TEST_F(StoredPiles, ACountNoIntCanGrowStaysAtItsLargestAndLosesNothingBelow) {
    ASSERT_NO_FATAL_FAILURE(LoadWithStored(money, std::numeric_limits<int>::max()));
    EXPECT_EQ(money->ProductCount(), std::numeric_limits<int>::max());
    // Adding one to the largest int would overflow, so the count has to stay where it is. The pop
    // that follows gives max - 1, which shows that the extra bill was dropped and not owed.
    money->GenerateObject();
    EXPECT_EQ(money->ProductCount(), std::numeric_limits<int>::max());
    ASSERT_NE(money->PopLastObject(), nullptr);
    EXPECT_EQ(Stored(*money), std::numeric_limits<int>::max() - 1);
}

// A good destroyed outside the pool, as when something tears its object down by hand.
TEST_F(GoodsScene, GoodsDestroyedUnderAPileOrAStackAreNeitherCountedNorHandedOut) {
    for (int count = 0; count < 3; ++count) {
        output->GenerateObject();
    }
    Product* trayTop = output->At(2);
    Product* lower = Carry(Bread());
    Product* middle = Carry(Juice());
    Product* upper = Carry(Bread());
    // Leaves a gap in the middle of the tray and removes the upper two goods of the stack, so both
    // kinds of holder must skip objects they did not release themselves.
    content.world.Destroy(&output->At(1)->GetGameObject());
    content.world.Destroy(&middle->GetGameObject());
    content.world.Destroy(&upper->GetGameObject());
    // One frame lets the destruction take effect before anything is counted.
    content.Run(FRAME);

    EXPECT_EQ(output->ProductCount(), 2);
    // Three were laid but two remain, so this request fails and leaves both on the tray.
    EXPECT_FALSE(output->PopLastObjects(3).has_value());
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CountOf(Bread()->ID()), 1);
    EXPECT_FALSE(stack->CollectedIDs().contains(Juice()->ID()));
    EXPECT_EQ(stack->Pop(Juice()->ID()), nullptr);

    // The goods above a gap move down into it, so the next good gets a slot of its own.
    Product* next = Carry(Juice());
    // Brings the tray back to three: trayTop has moved down into Slot 1 and the new good takes
    // Slot 2.
    output->GenerateObject();
    content.Run(0.6);
    EXPECT_NEAR(next->GetTransform().LocalPosition().y, 0.34f, 1e-4f) << "the slot above lower";
    const Transform* slots = output->GetTransform().Find("Slots");
    EXPECT_NEAR(
        Vector3::Distance(trayTop->GetTransform().Position(), slots->Find("Slot 1")->Position()),
        0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(output->At(2)->GetTransform().Position(),
                                  slots->Find("Slot 2")->Position()),
                0.0f, 1e-4f);
    const auto taken = output->PopLastObjects(3);
    ASSERT_TRUE(taken.has_value());
    for (const Product* good : *taken) {
        EXPECT_NE(good, nullptr);
    }
    // Bottom first, with no null entries where the destroyed goods were.
    EXPECT_EQ(stack->PopAll(), (std::vector<Product*>{lower, next}));
}

}  // namespace
