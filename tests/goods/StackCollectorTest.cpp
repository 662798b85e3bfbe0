/*
 * Checks two kinds of carried stack, one with computed slots and one with slots placed as tagged
 * child objects, and the tag search itself. Tests make goods with ids 1 and 2 from one shared
 * template, collect them and compare order, positions, the full marker and events. Collecting
 * sends a good on a timed flight, while closing up after a removal puts the remaining goods in
 * place within the call. That is why positions need a run after collecting but not after a Pop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "goods/FixedPositionsCollector.h"
#include "goods/GoodsFixture.h"
#include "goods/TransformExtensions.h"

using namespace engine;
using namespace goods_test;

namespace {

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Drops the counts. A std::map iterates by key, so the ids come out ascending whatever the order
// of collecting.
std::vector<int> Keys(const std::map<int, int>& ids) {
    std::vector<int> keys;
    for (const auto& [id, count] : ids) {
        keys.push_back(id);
    }
    return keys;
}

class StackCollectorTest : public testing::Test {
protected:
    GoodsWorld goods;
    Product* goodTemplate = goods.MakeTemplate("Good");
    std::unique_ptr<ProductData> one = goods.MakeData(1, goodTemplate);
    std::unique_ptr<ProductData> two = goods.MakeData(2, goodTemplate);

    Product* Make(ProductData& data) { return data.GenerateObject(nullptr); }

    // Returns the goods in collecting order, so made[0] is the bottom one. They reach their slots
    // in a later run.
    std::vector<Product*> CollectAll(StackCollector& stack, std::vector<ProductData*> kinds) {
        std::vector<Product*> made;
        for (ProductData* kind : kinds) {
            made.push_back(Make(*kind));
            stack.Collect(made.back());
        }
        return made;
    }
};

TEST_F(StackCollectorTest, PopByIdTakesTheTopmostOfThatKindAndTheRestCloseUp) {
    DynamicPositionsCollector* stack = goods.MakeStack(5);
    const std::vector<Product*> made = CollectAll(*stack, {one.get(), two.get(), one.get()});
    goods.Run(0.5);

    // Id 1 lies at the bottom and at the top. The top one goes first, so the other two keep their
    // slots.
    EXPECT_EQ(stack->Pop(1), made[2]);
    ExpectNear(made[0]->GetTransform().LocalPosition(), stack->SlotPosition(0));
    ExpectNear(made[1]->GetTransform().LocalPosition(), stack->SlotPosition(1));
    EXPECT_EQ(Keys(stack->CollectedIDs()), (std::vector<int>{1, 2}));

    // Now the bottom good goes: made[1] moves from slot 1 to slot 0 within the call, and id 1
    // disappears from the map instead of staying with a count of zero.
    EXPECT_EQ(stack->Pop(1), made[0]);
    ExpectNear(made[1]->GetTransform().LocalPosition(), stack->SlotPosition(0));
    EXPECT_EQ(Keys(stack->CollectedIDs()), (std::vector<int>{2}));
    EXPECT_EQ(stack->CountOf(2), 1);
}

TEST_F(StackCollectorTest, PopOfAnIdNotCarriedChangesNothing) {
    DynamicPositionsCollector* stack = goods.MakeStack(2);
    // Fills the stack to its capacity of two, so a failed Pop that hid the marker would be
    // noticed.
    CollectAll(*stack, {two.get(), two.get()});
    ASSERT_TRUE(stack->MaxObject()->GetGameObject().ActiveSelf());

    EXPECT_EQ(stack->Pop(1), nullptr);
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(stack->CountOf(2), 2);
    EXPECT_TRUE(stack->MaxObject()->GetGameObject().ActiveSelf()) << "still full";
}

// Level 0 carries three; any way of taking one out hides the marker again.
TEST_F(StackCollectorTest, FullMarkerShowsAboveTheTopSlotOnceFullAndHidesOnAnyRemoval) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        Product* (*take)(StackCollector&);
    };
    const Case cases[] = {
        {"Pop", [](StackCollector& s) { return s.Pop(1); }},
        {"PopLast", [](StackCollector& s) { return s.PopLast(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stack for each case keeps one removal from affecting the next. Level 0 then cuts
        // its ten places to three.
        DynamicPositionsCollector* stack = goods.MakeStack(10);
        stack->SetUpgradeLevel(0);
        goods.Run(FRAME);
        Transform* marker = stack->MaxObject();
        EXPECT_FALSE(marker->GetGameObject().ActiveSelf()) << "hidden on the first frame";

        CollectAll(*stack, {one.get(), one.get()});
        EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
        CollectAll(*stack, {one.get()});
        EXPECT_FALSE(stack->CanCollect());
        EXPECT_TRUE(marker->GetGameObject().ActiveSelf());
        // Root (0, 1, 0) + (0, 0.2 + 0.5 * (3 + 1), 0).
        ExpectNear(marker->LocalPosition(), Vector3(0, 3.2f, 0));

        EXPECT_NE(c.take(*stack), nullptr);
        EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
        EXPECT_TRUE(stack->CanCollect());
    }
}

TEST_F(StackCollectorTest, UpgradeLevelsMakeOneColumnAsHighAsTheCapacity) {
    DynamicPositionsCollector* stack = goods.MakeStack(2);
    for (int level : {0, 1, 4}) {
        stack->SetUpgradeLevel(level);
        EXPECT_EQ(stack->MaxObjectCanCollect(), level + 3);
        // The top index is the capacity minus one: level 4 carries 7, so slot 6 lies at 1 + 0.5 *
        // 6 = 4.
        const int top = level + 2;
        ExpectNear(stack->SlotPosition(top), Vector3(0, 1 + 0.5f * top, 0));
    }
}

TEST_F(StackCollectorTest, PopAllReturnsEverythingBottomFirstAndRaisesEmptyOnce) {
    DynamicPositionsCollector* stack = goods.MakeStack(5);
    const std::vector<Product*> made =
        CollectAll(*stack, {one.get(), two.get(), one.get(), two.get(), two.get()});
    int emptied = 0;
    // Five goods leave in the PopAll below, so a count of 1 means one event for the whole batch
    // and not one for each good.
    stack->OnEmptyObject.AddListener([&] { ++emptied; });

    EXPECT_EQ(stack->PopAll(), made);
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(stack->CollectedIDs().empty());
    EXPECT_FALSE(stack->MaxObject()->GetGameObject().ActiveSelf());
}

TEST_F(StackCollectorTest, EventsFollowCollectingAndEmptying) {
    DynamicPositionsCollector* stack = goods.MakeStack(3);
    int collected = 0;
    int emptied = 0;
    stack->OnCollectObject.AddListener([&] { ++collected; });
    stack->OnEmptyObject.AddListener([&] { ++emptied; });

    CollectAll(*stack, {one.get(), two.get()});
    EXPECT_EQ(collected, 2);
    // One good is still carried, so the empty event has to wait for the next Pop.
    stack->Pop(2);
    EXPECT_EQ(emptied, 0);
    stack->Pop(1);
    EXPECT_EQ(emptied, 1);
    // Listeners can hear the event again without any change in the stack, so they must cope with
    // repeats.
    EXPECT_EQ(stack->PopLast(), nullptr);
    EXPECT_EQ(emptied, 2) << "an empty stack still reports empty";
}

TEST_F(StackCollectorTest, GoodsCollectedWhileOthersAreInTheAirLandInTheirOwnSlots) {
    DynamicPositionsCollector* stack = goods.MakeStack(3);
    Product* first = Make(*one);
    first->GetTransform().SetPosition(Vector3(4, 0, 0));
    stack->Collect(first);
    // Short enough that the first good is still flying when the second is collected.
    goods.Run(0.1);
    Product* second = Make(*one);
    second->GetTransform().SetPosition(Vector3(-4, 0, 2));
    stack->Collect(second);
    EXPECT_TRUE(first->IsMoving());

    goods.Run(0.5);
    ExpectNear(first->GetTransform().LocalPosition(), stack->SlotPosition(0));
    ExpectNear(second->GetTransform().LocalPosition(), stack->SlotPosition(1));
    // Goods end up as direct children of the stack's object, which makes their LocalPosition
    // comparable with SlotPosition.
    EXPECT_EQ(&first->GetTransform().Parent()->GetGameObject(), &stack->GetGameObject());
}

TEST_F(StackCollectorTest, ClearRecyclesEveryGoodWithoutEvents) {
    DynamicPositionsCollector* stack = goods.MakeStack(3);
    const std::vector<Product*> made = CollectAll(*stack, {one.get(), two.get(), one.get()});
    int emptied = 0;
    stack->OnEmptyObject.AddListener([&] { ++emptied; });

    // Unlike PopAll this hands nothing back: the goods become inactive, no empty event is raised
    // and the marker is not updated.
    stack->Clear();
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(stack->CollectedIDs().empty());
    EXPECT_EQ(emptied, 0);
    EXPECT_TRUE(stack->MaxObject()->GetGameObject().ActiveSelf()) << "left as it was";
    for (Product* product : made) {
        EXPECT_FALSE(product->GetGameObject().ActiveSelf());
    }
}

TEST(TransformExtensions, FindObjectsWithTagWalksDepthFirstInChildOrderWithoutTheParent) {
    World world;
    auto make = [&](const char* name, GameObject* parent, bool tagged) {
        GameObject* object =
            world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        object->SetTag(tagged ? "ProductSlot" : "Untagged");
        return object;
    };
    // Tagged like its children, to prove that the search leaves out the object it starts from.
    GameObject* root = make("Root", nullptr, true);
    GameObject* a = make("A", root, true);
    GameObject* a1 = make("A1", a, true);
    make("A2", a, false);
    // Carries no matching tag, yet B1 below it must be found: a mismatch does not end the search
    // of that branch.
    GameObject* b = make("B", root, false);
    GameObject* b1 = make("B1", b, true);
    GameObject* c = make("C", root, true);

    EXPECT_EQ(TransformExtensions::FindObjectsWithTag(root->GetTransform(), "ProductSlot"),
              (std::vector<GameObject*>{a, a1, b1, c}));
}

// The slots sit in the carrier's hands, below a turned child: goods must land on them, also
// after the stack closes up.
TEST_F(StackCollectorTest, FixedSlotsBelowATurnedChildAreReachedBeforeAndAfterClosingUp) {
    GameObject* carrier = goods.world.CreateGameObject("Car");
    carrier->GetTransform().SetPosition(Vector3(10, 0, 0));
    GameObject* bed = goods.world.CreateGameObject("Bed", &carrier->GetTransform());
    bed->GetTransform().SetLocalPosition(Vector3(0, 1, -2));
    bed->GetTransform().SetLocalEulerAngles(Vector3(0, 90, 0));
    // World positions, noted before any good arrives. They include the carrier's offset, the bed's
    // offset and its turn, so goods placed by local coordinates alone would miss them.
    std::vector<Vector3> slotWorld;
    for (int index = 0; index < 2; ++index) {
        GameObject* slot = goods.world.CreateGameObject("Slot", &bed->GetTransform());
        slot->SetTag("ProductSlot");
        slot->GetTransform().SetLocalPosition(Vector3(0.5f * static_cast<float>(index), 0, 0));
        slotWorld.push_back(slot->GetTransform().Position());
    }
    auto* stack = carrier->AddComponent<FixedPositionsCollector>();
    // Called after the tagged slots exist, since the slot count comes from them.
    stack->GetPositions();
    ASSERT_EQ(stack->SlotCount(), 2);

    const std::vector<Product*> made = CollectAll(*stack, {one.get(), two.get()});
    EXPECT_FALSE(stack->CanCollect());
    goods.Run(0.5);
    ExpectNear(made[0]->GetTransform().Position(), slotWorld[0]);
    ExpectNear(made[1]->GetTransform().Position(), slotWorld[1]);

    // No run follows, so closing up must be immediate, and made[1] has to reach the first slot's
    // world position despite the turned bed.
    stack->Pop(1);
    ExpectNear(made[1]->GetTransform().Position(), slotWorld[0]);
}

}  // namespace
