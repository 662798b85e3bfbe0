/*
 * Exercises how a store shelf hands out its standing spots: a customer asks with Enqueue, is told
 * the transform to stand at, and gives its spot back with Dequeue. The shelf's slots are the
 * shared state; Holders reads them after a change, so a case can tell being sent to a spot from
 * holding it. Hand-built shelves cover full, freed, reset and missing spots, and the last case
 * checks a shelf from the stations fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bots/CustomerBot.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "platform/core/World.h"
#include "platform/render/PrimitiveModel.h"
#include "player/PlayerSkinController.h"
#include "progression/TutorialFocus.h"
#include "stations/PackagingBox.h"
#include "stations/StoreShelf.h"
#include "ui/RequirementDisplay.h"

using namespace engine;

namespace {

// A shelf with three standing spots and customers that only hold spots: they are never woken,
// so they neither walk nor shop.
class ShelfQueue : public testing::Test {
protected:
    // Creates the objects of a case; the pointers below are borrowed from it and not deleted here.
    World world;
    StoreShelf* shelf = nullptr;
    std::vector<Transform*> spots;

    void SetUp() override {
        GameObject* object = world.CreateGameObject("Shelf");
        for (int index = 0; index < 3; ++index) {
            GameObject* spot =
                world.CreateGameObject("Spot " + std::to_string(index), &object->GetTransform());
            // The spots lie at x 0, 0.85 and 1.7, on the negative z side, which the prefab case
            // below takes as the front.
            spot->GetTransform().SetLocalPosition(Vector3(0.85f * index, 0, -0.9f));
            spots.push_back(&spot->GetTransform());
        }
        shelf = object->AddComponent<StoreShelf>();
        // The order of this list is the order in which arriving customers are given the spots.
        shelf->SetQueuePositions(spots);
    }

    CustomerBot* MakeCustomer() {
        GameObject* object = world.CreateGameObject("Customer");
        // Must come before AddComponent: on an active object the new component would be woken at
        // once.
        object->SetActive(false);
        return object->AddComponent<CustomerBot>();
    }

    // One entry per slot in slot order, null for a free one, so a comparison checks both who holds
    // a spot and which spot it is.
    std::vector<CustomerBot*> Holders() const {
        std::vector<CustomerBot*> holders;
        for (const CustomerSlot& slot : shelf->CustomerSlots()) {
            holders.push_back(slot.CurrentCustomer());
        }
        return holders;
    }
};

TEST_F(ShelfQueue, FourthCustomerWaitsOnTheLastSpotWithoutHoldingIt) {
    std::vector<CustomerBot*> customers;
    for (int count = 0; count < 4; ++count) {
        customers.push_back(MakeCustomer());
    }
    EXPECT_EQ(shelf->Enqueue(customers[0]), spots[0]);
    EXPECT_EQ(shelf->Enqueue(customers[1]), spots[1]);
    EXPECT_EQ(shelf->Enqueue(customers[2]), spots[2]);
    // A full shelf still answers with its last spot, so the fourth customer is sent where the
    // third already stands.
    EXPECT_EQ(shelf->Enqueue(customers[3]), spots[2]);
    EXPECT_EQ(Holders(), (std::vector<CustomerBot*>{customers[0], customers[1], customers[2]}));
    // Counts the spots, not the customers: three, although four have asked.
    EXPECT_EQ(shelf->QueueCount(), 3);
}

// Three customers hold the three spots; then something happens to one of them, and a new
// customer asks for a spot.
enum class Leave { SlotlessDequeues, FirstDequeues, MiddleDequeues, MiddleDestroyed, FirstPooled };

// One row of the table: who leaves the full shelf, and what the next customer then finds.
struct LeaveCase {
    std::string name;
    Leave leave;
    int spotForNext;  // where the next customer is sent
    bool nextHolds;   // and whether it holds that spot
    int freedIndex;   // the slot emptied by the leave, -1 for none
};

class ShelfLeave : public ShelfQueue, public testing::WithParamInterface<LeaveCase> {};

// Fills the shelf, turns a fourth customer away without a slot, lets one leave, and checks the
// holders before and after a newcomer asks.
TEST_P(ShelfLeave, FreesOnlyTheSpotOfTheCustomerThatIsGone) {
    std::vector<CustomerBot*> holders{MakeCustomer(), MakeCustomer(), MakeCustomer()};
    CustomerBot* slotless = MakeCustomer();
    for (CustomerBot* customer : holders) {
        shelf->Enqueue(customer);
    }
    shelf->Enqueue(slotless);

    switch (GetParam().leave) {
        case Leave::SlotlessDequeues:
            shelf->Dequeue(slotless);
            break;
        case Leave::FirstDequeues:
            shelf->Dequeue(holders[0]);
            break;
        case Leave::MiddleDequeues:
            shelf->Dequeue(holders[1]);
            break;
        case Leave::MiddleDestroyed:
            world.Destroy(&holders[1]->GetGameObject());
            // The destruction gets a frame to take effect before the slots are read. The stale
            // pointer in holders[1] is not compared, as freedIndex 1 replaces it with null.
            world.Frame(1.0 / 60);
            break;
        case Leave::FirstPooled:
            // Back in the pool is merely inactive: still a live object holding its spot.
            holders[0]->GetGameObject().SetActive(false);
            break;
    }
    // With holders A, B and C, the first one leaving must give {null, B, C}, not {B, C, null}.
    std::vector<CustomerBot*> expected = holders;
    if (GetParam().freedIndex >= 0) {
        expected[GetParam().freedIndex] = nullptr;
    }
    EXPECT_EQ(Holders(), expected) << "nobody standing is moved up";

    CustomerBot* next = MakeCustomer();
    EXPECT_EQ(shelf->Enqueue(next), spots[GetParam().spotForNext]);
    // Covers both outcomes: on a full shelf the newcomer is sent to spot 2, but the third customer
    // still holds it, so the comparison is false as nextHolds expects.
    EXPECT_EQ(Holders()[GetParam().spotForNext] == next, GetParam().nextHolds);
}

// The function at the end names each instance after its row, so the names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    StoreShelf, ShelfLeave,
    testing::Values(LeaveCase{"SlotlessCustomerDequeues", Leave::SlotlessDequeues, 2, false, -1},
                    LeaveCase{"FirstCustomerDequeues", Leave::FirstDequeues, 0, true, 0},
                    LeaveCase{"MiddleCustomerDequeues", Leave::MiddleDequeues, 1, true, 1},
                    LeaveCase{"DestroyedCustomerFreesItsSpot", Leave::MiddleDestroyed, 1, true, 1},
                    LeaveCase{"PooledCustomerStillHoldsItsSpot", Leave::FirstPooled, 2, false, -1}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// Enqueue does not look for a spot the customer already has, and Dequeue clears each of its slots,
// not just the first match.
TEST_F(ShelfQueue, CustomerAskingTwiceHoldsTwoSpotsAndGivesBothBack) {
    CustomerBot* customer = MakeCustomer();
    shelf->Enqueue(customer);
    shelf->Enqueue(customer);
    EXPECT_EQ(Holders(), (std::vector<CustomerBot*>{customer, customer, nullptr}));
    shelf->Dequeue(customer);
    EXPECT_EQ(Holders(), (std::vector<CustomerBot*>{nullptr, nullptr, nullptr}));
}

TEST_F(ShelfQueue, SettingUpTheSlotsAgainEmptiesThem) {
    shelf->Enqueue(MakeCustomer());
    shelf->SetUpCustomerSlots();
    EXPECT_EQ(Holders(), (std::vector<CustomerBot*>{nullptr, nullptr, nullptr}));
}

// Without spots the answer is null, so a caller must be ready for a customer with no place to go.
TEST(StoreShelfWithoutSpots, SendsTheCustomerNowhere) {
    World world;
    auto* shelf = world.CreateGameObject("Shelf")->AddComponent<StoreShelf>();
    GameObject* customer = world.CreateGameObject("Customer");
    customer->SetActive(false);
    EXPECT_EQ(shelf->Enqueue(customer->AddComponent<CustomerBot>()), nullptr);
    EXPECT_EQ(shelf->QueueCount(), 0);
}

// The shipped shelf prefab, as placed in the stations fixture.
TEST(StoreShelfPrefab, HasThreeSpotsInFrontAndSellsItsPilesProduct) {
    goods_test::ContentWorld content;
    // A fatal failure inside Load only returns from Load; the macro ends this test as well.
    ASSERT_NO_FATAL_FAILURE(content.Load("Fixture Stations"));
    auto* shelf = content.Find<StoreShelf>("Juice Shelf");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->QueueCount(), 3);
    ASSERT_EQ(shelf->Container(), content.Find<ProductContainer>("Juice Shelf/Pile"));
    EXPECT_TRUE(shelf->Container()->IsInput());
    EXPECT_EQ(shelf->Container()->ProductData(), content.Asset("products/juice"));

    const Transform& shelfTransform = shelf->GetTransform();
    std::vector<Transform*> handedOut;
    for (int count = 0; count < 3; ++count) {
        GameObject* customer = content.world.CreateGameObject("Customer");
        customer->SetActive(false);
        handedOut.push_back(shelf->Enqueue(customer->AddComponent<CustomerBot>()));
    }
    for (Transform* spot : handedOut) {
        ASSERT_TRUE(spot);
        // Measured in the shelf's local space, so the check holds however the shelf is turned in
        // the scene.
        EXPECT_LT(shelfTransform.InverseTransformPoint(spot->Position()).z, -0.5f)
            << spot->GetGameObject().Name() << " stands in front of the shelf";
    }
    // A set drops duplicates, so size 3 proves that no spot was handed out twice.
    EXPECT_EQ(std::set<Transform*>(handedOut.begin(), handedOut.end()).size(), 3u);
}

}  // namespace
