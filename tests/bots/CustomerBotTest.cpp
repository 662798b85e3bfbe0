/*
 * Follows customers of the fixture mart from spawn or restore, through shopping and queueing, to
 * the walk home and the return to the pool. Tests get a customer in one of three ways: from a save
 * the manager restores, straight from a template, or by letting the manager spawn one after
 * products are unlocked and money is spent. They then step frames and compare the customer's
 * state, stack and order bubble with what the shelf, desk and manager hold. Loading the scene
 * comes first in every test, and a play screen, where one is needed, must follow the load and
 * precede the customer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/BotMover.h"
#include "bots/CustomerFixture.h"
#include "bots/QueingState.h"
#include "goods/MoneyContainer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

using namespace engine;
using namespace customer_test;

namespace {

class CustomerBotTest : public testing::Test {
protected:
    // A customer left in the save by the previous session, restored 0.5 s into this one.
    void RestoreOne(const std::string& requirement, bool showOrders = false) {
        // A fatal failure in a helper ends just that helper, so this macro passes it on. Callers
        // wrap RestoreOne the same way; otherwise they would go on with `restored` still null.
        ASSERT_NO_FATAL_FAILURE(mart.Load());
        if (showOrders) {
            mart.InstallPlayScreen();
        }
        // The save is written after the load, because the key comes from the manager, but before
        // its delayed restore runs. The Run below goes 0.1 s past that delay.
        PlayerPrefs::SetString(mart.Manager()->CustomerStateKey(),
                               R"j({"Datas":[{"Vector3Position":"(-3.00, 0.00, -7.00)",)j"
                               R"j("Vector3LocalEuleurAngle":"(0.00, 90.00, 0.00)",)j"
                               R"j("CustomerRequirement":)j" +
                                   requirement + "}]}");
        mart.Run(CustomerManager::LOAD_DELAY + 0.1);
        ASSERT_EQ(mart.Manager()->SpawnedCustomers().size(), 1u);
        restored = mart.Manager()->SpawnedCustomers()[0].Get();
    }

    static int CarryState(CustomerBot& customer) {
        return customer.GetGameObject().GetComponentInChildren<Animator>()->GetInteger(
            "CarryState");
    }

    // Height is left out, so a difference in y between a customer and a marker does not count as
    // distance still to walk.
    static float FlatDistance(const Transform& a, const Transform& b) {
        Vector3 offset = a.Position() - b.Position();
        offset.y = 0;
        return offset.Magnitude();
    }

    // Must stay declared before `mart`, which is built on this store; members are destroyed in
    // reverse order, so the store outlives the session using it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    CustomerSession mart{*store};
    CustomerBot* restored = nullptr;
};

TEST_F(CustomerBotTest, UpToThreeWantedUnitsTakeTheSmallStackFourOrMoreTheBigOne) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    struct Case {
        const char* name;
        std::vector<ProductRequirement> lines;
        bool big;
    };
    // The choice goes by the sum over all lines, not by the longest line: 1 + 2 = 3 stays small,
    // while 2 + 2 = 4 is big although no line exceeds 2.
    const std::vector<Case> cases = {
        {"3 units, one line", {mart.Line("bread", 0, 3)}, false},
        {"3 units, two lines", {mart.Line("bread", 0, 1), mart.Line("milk", 0, 2)}, false},
        {"4 units, one line", {mart.Line("bread", 0, 4)}, true},
        {"4 units, two lines", {mart.Line("bread", 0, 2), mart.Line("milk", 0, 2)}, true},
    };
    for (const Case& c : cases) {
        CustomerBot* customer = mart.SpawnFromTemplate("CustomerA", c.lines);
        StackCollector* chosen = c.big ? customer->BigCollector() : customer->SmallCollector();
        StackCollector* other = c.big ? customer->SmallCollector() : customer->BigCollector();
        EXPECT_EQ(customer->Collector(), chosen) << c.name;
        EXPECT_TRUE(chosen->GetGameObject().ActiveSelf()) << c.name;
        EXPECT_FALSE(other->GetGameObject().ActiveSelf()) << c.name;
    }
}

TEST_F(CustomerBotTest, ABasketHeldInTheArmsKeepsTheCarryingPoseWhileEmpty) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    struct Case {
        const char* figure;
        int units;
        int pose;  // CarryingState
    };
    // The pose needs both the figure and the big stack. CustomerB wanting 4 holds the pose while
    // empty; with 2 units it gets the small stack and pose 0, and CustomerA has pose 0 even with
    // the big one.
    for (const Case& c :
         {Case{"CustomerB", 4, 1}, Case{"CustomerB", 2, 0}, Case{"CustomerA", 4, 0}}) {
        CustomerBot* customer = mart.SpawnFromTemplate(c.figure, {mart.Line("bread", 0, c.units)});
        ASSERT_TRUE(customer->Collector()->IsEmpty());
        EXPECT_EQ(CarryState(*customer), c.pose) << c.figure << " wanting " << c.units;
    }
}

TEST_F(CustomerBotTest, RestoredWithEveryLineCompleteItQueuesAtOnceWithAllItsGoods) {
    ASSERT_NO_FATAL_FAILURE(
        RestoreOne(R"j([{"Product":1,"CurrentQuantity":2,"TotalQuantity":2},)j"
                   R"j({"Product":4,"CurrentQuantity":1,"TotalQuantity":1}])j"));
    EXPECT_EQ(restored->StateName(), "QueingState");
    // The stack is rebuilt from the taken quantities of both lines, 2 + 1 = 3, with no shelf
    // involved.
    EXPECT_EQ(restored->Collector()->Count(), 3);
    EXPECT_EQ(restored->Collector()->CountOf(1), 2);
    EXPECT_EQ(restored->TargetStore(), nullptr) << "it never looked for a shelf";
    // An empty slot list means no customer has asked this shelf for a spot; the fixture shelf
    // itself has three.
    EXPECT_TRUE(mart.Shelf("Bread")->CustomerSlots().empty());
    EXPECT_TRUE(mart.Shelf("Milk")->CustomerSlots().empty());
    EXPECT_EQ(mart.Desk()->QueuedAt(0), restored);
    EXPECT_TRUE(restored->CashEmoji()->ActiveSelf());
}

TEST_F(CustomerBotTest, RestoredHalfwayItRebuildsItsStackShowsTheLineAndWalksToTheShelf) {
    ASSERT_NO_FATAL_FAILURE(RestoreOne(R"j([{"Product":1,"CurrentQuantity":2,"TotalQuantity":2},)j"
                                       R"j({"Product":4,"CurrentQuantity":1,"TotalQuantity":2}])j",
                                       true));
    EXPECT_EQ(restored->StateName(), "BuyingState");
    EXPECT_EQ(restored->Collector()->Count(), 3);
    EXPECT_EQ(restored->Collector()->CountOf(4), 1);
    ASSERT_NE(restored->OrderDisplay(), nullptr);
    // The bread line is complete at 2 of 2, so the bubble shows the first unfinished line, milk at
    // 1 of 2, and the milk shelf becomes the target.
    EXPECT_EQ(restored->OrderDisplay()->Text(), "1/2");
    StoreShelf* milk = mart.Shelf("Milk");
    EXPECT_EQ(restored->TargetStore(), milk);
    ASSERT_FALSE(milk->CustomerSlots().empty());
    EXPECT_EQ(milk->CustomerSlots()[0].CurrentCustomer(), restored);
    const Transform* spot = milk->CustomerSlots()[0].Position();
    EXPECT_TRUE(
        mart.RunUntil([&] { return FlatDistance(restored->GetTransform(), *spot) < 1; }, 10.0));
}

TEST_F(CustomerBotTest, AtAStockedShelfItTakesOneUnitPerTickThenFreesTheSpotAndQueues) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    mart.InstallPlayScreen();
    mart.Stock("Bread", 6);
    StoreShelf* bread = mart.Shelf("Bread");
    // Starts the customer right at the shelf, so that no long walk eats into the one second the
    // loop below allows.
    const Vector3 spot = bread->GetTransform().Position() + Vector3(0, 0, -1.3);
    CustomerBot* customer = mart.SpawnFromTemplate("CustomerA", {mart.Line("bread", 0, 3)}, spot);
    RequirementDisplay* display = customer->OrderDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Text(), "0/3");

    // Frames much shorter than the tick, so only the tick can space the takes.
    constexpr double step = 1.0 / 240;
    std::vector<float> takes;
    for (int frame = 0; frame < 240 && takes.size() < 3; ++frame) {
        // The count is compared frame by frame. Two units taken in one frame would add a single
        // entry, and with just three wanted the list could then not reach three.
        const int before = customer->Collector()->Count();
        mart.world.Frame(step);
        if (customer->Collector()->Count() > before) {
            takes.push_back(Time::GameTime());
        }
    }
    ASSERT_EQ(takes.size(), 3u);
    for (std::size_t i = 1; i < takes.size(); ++i) {
        EXPECT_GT(takes[i] - takes[i - 1], 0.1f - 1e-4f) << "takes " << i - 1 << " and " << i;
        // A take can come late by the frame that notices the tick, so two frames are allowed: 0.1
        // + 2/240, about 0.108 s. The lower bound gives way by 1e-4 for float rounding.
        EXPECT_LT(takes[i] - takes[i - 1], 0.1f + 2 * step) << "takes " << i - 1 << " and " << i;
    }
    EXPECT_EQ(bread->Container()->ProductCount(), 3);
    EXPECT_EQ(customer->Orders()[0].CurrentQuantity, 3);
    // No frame has run since the third take, so the switch to queueing, the freed spot and the
    // returned bubble all belong to that same frame.
    EXPECT_EQ(customer->StateName(), "QueingState");
    EXPECT_EQ(bread->CustomerSlots()[0].CurrentCustomer(), nullptr) << "the spot is given back";
    EXPECT_EQ(mart.Desk()->QueuedAt(0), customer);
    EXPECT_TRUE(customer->CashEmoji()->ActiveSelf());
    EXPECT_FALSE(display->IsAvailable()) << "the order widget went back to its pool";
}

// The pool lends the bubble a queueing customer gave back to the next shopper; the queueing
// one must not take it away from that shopper when it goes home.
TEST_F(CustomerBotTest, ABubbleGivenBackWhenQueueingStaysWithTheShopperItIsLentToNext) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    mart.InstallPlayScreen();
    CustomerBot* queueing = mart.SpawnFromTemplate("CustomerA", {mart.Line("bread", 0, 1)});
    RequirementDisplay* bubble = queueing->OrderDisplay();
    ASSERT_NE(bubble, nullptr);
    // The state is forced, with no bread taken, because this test is about the bubble and not the
    // shopping.
    queueing->StateMachine()->ChangeState<QueingState>();
    EXPECT_EQ(queueing->OrderDisplay(), nullptr) << "given back and forgotten";

    CustomerBot* shopper = mart.SpawnFromTemplate("CustomerA", {mart.Line("milk", 0, 2)});
    // The rest of the test means something only if the two customers really got the same bubble
    // one after the other, hence a fatal check.
    ASSERT_EQ(shopper->OrderDisplay(), bubble) << "the pool lends the same bubble again";
    mart.HandBox(*queueing);
    mart.Run(CustomerBot::BOX_JUMP_TIME + 0.1);
    ASSERT_EQ(queueing->StateName(), "GoHomeState");
    // Recycling the first customer is the risky moment: if it still held the bubble, it would hand
    // back the one the shopper is now showing.
    queueing->Recyle();  // home

    EXPECT_EQ(shopper->OrderDisplay(), bubble);
    EXPECT_TRUE(bubble->IsAvailable());
    EXPECT_EQ(bubble->Text(), "0/2");
    CustomerBot* newcomer = mart.SpawnFromTemplate("CustomerA", {mart.Line("bread", 0, 3)});
    ASSERT_NE(newcomer->OrderDisplay(), nullptr);
    EXPECT_NE(newcomer->OrderDisplay(), bubble) << "no two customers share a bubble";
    EXPECT_EQ(bubble->Text(), "0/2");
}

TEST_F(CustomerBotTest, MoreCustomersThanSpotsShareTheLastSpotAndAllGetTheirGoods) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    mart.Stock("Bread", 4);
    std::vector<CustomerBot*> customers;
    for (int i = 0; i < 4; ++i) {
        customers.push_back(mart.SpawnFromTemplate("CustomerA", {mart.Line("bread", 0, 1)},
                                                   Vector3(-8.0f + i, 0, -2)));
    }
    const auto& slots = mart.Shelf("Bread")->CustomerSlots();
    // Three spots serve four customers, so the fourth walks to the last spot, index 2, while that
    // slot still names the third as its holder.
    EXPECT_EQ(customers[3]->TargetMove(), slots[2].Position()) << "sent to the last spot";
    EXPECT_EQ(slots[2].CurrentCustomer(), customers[2]) << "without holding it";
    EXPECT_TRUE(mart.RunUntil(
        [&] {
            // Passes just when all four are queueing in the same check. The test turns no cashier
            // on, so early arrivals wait at the desk for the others.
            for (CustomerBot* customer : customers) {
                if (customer->StateName() != "QueingState") {
                    return false;
                }
            }
            return true;
        },
        15.0));
    // Four units were stocked and four customers wanted one each, so an empty shelf shows that the
    // customer without a spot was supplied too.
    EXPECT_EQ(mart.Shelf("Bread")->Container()->ProductCount(), 0);
}

TEST_F(CustomerBotTest, ServedCustomerCarriesTheBoxHomeAndGoesBackToThePool) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    mart.Unlock({"bread"});
    mart.Stock("Bread", 6);
    ASSERT_NO_FATAL_FAILURE(mart.Spend(7));  // room for two customers
    CustomerManager* manager = mart.Manager();
    ASSERT_TRUE(mart.RunUntil([&] { return !manager->SpawnedCustomers().empty(); }, 3.0));
    // Keeps a plain pointer to the customer, since the manager's list drops it once it is served
    // and the checks below still need it.
    CustomerBot* customer = manager->SpawnedCustomers()[0].Get();
    // The manager chose this order, so its size is read here for the payment check further down.
    const int units = customer->Orders()[0].TotalQuantity;
    ASSERT_TRUE(mart.RunUntil([&] { return customer->StateName() == "QueingState"; }, 10.0));

    CashierDesk* desk = mart.Desk();
    // Turned on only after the customer queues, so that the wait for QueingState cannot miss a
    // state that passes quickly.
    desk->TurnOnCashier();
    ASSERT_TRUE(mart.RunUntil([&] { return customer->StateName() == "GoHomeState"; }, 10.0));
    PackagingBox* box = customer->CurrentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Parent(), &customer->GetTransform());
    const Transform* holder = customer->PackagingBoxPosition();
    // The box hangs under the customer itself and not under the holder, so its local position is
    // compared with the holder's own.
    EXPECT_LT(Vector3::Distance(box->GetTransform().LocalPosition(), holder->LocalPosition()),
              1e-3f);
    EXPECT_FALSE(customer->Collector()->GetGameObject().ActiveSelf()) << "the stack is put away";
    EXPECT_TRUE(customer->HappyEmoji()->ActiveSelf());
    EXPECT_FALSE(customer->CashEmoji()->ActiveSelf());
    // Served customers no longer count, whoever else has come in meanwhile.
    for (const auto& other : manager->SpawnedCustomers()) {
        EXPECT_NE(other, customer);
    }
    EXPECT_EQ(manager->NumOfCustomer(), static_cast<int>(manager->SpawnedCustomers().size()));
    // Bread is the one product unlocked, so every customer the manager still counts must want
    // product 1.
    EXPECT_EQ(manager->NumCustomerNeedStore(1), manager->NumOfCustomer()) << "all want bread";
    // The desk's container holds one piece per coin: an order of 2 units at a price of 5 would
    // leave 10.
    EXPECT_EQ(desk->GetMoneyContainer()->ProductCount(), units * mart.Product("bread")->Price());

    // The customer stops being available when it goes back to the pool; its object remains, so its
    // last position can still be compared with the home point.
    ASSERT_TRUE(mart.RunUntil([&] { return !customer->IsAvailable(); }, 10.0));
    EXPECT_LT(FlatDistance(customer->GetTransform(), *manager->CustomerHomePosition()), 2.0f);
    EXPECT_EQ(customer->CurrentBox(), nullptr);
    EXPECT_FALSE(box->IsAvailable()) << "the box went back to its pool";
    EXPECT_EQ(box->PackagedCount(), 0) << "with its goods";
}

TEST_F(CustomerBotTest, TheCustomerBoostSpeedsEveryCustomerUpAndItsEndSlowsThemDown) {
    ASSERT_NO_FATAL_FAILURE(mart.LoadAndRestore());
    CustomerBot* customer = mart.SpawnFromTemplate("CustomerB", {mart.Line("bread", 0, 1)});
    NavMeshAgent* agent = customer->GetGameObject().GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->Speed(), CustomerBot::NORMAL_SPEED);
    mart.data->SetCustomerSpeedBuffed(1);
    // No frame runs between the change and the check, so the boost must reach a customer already
    // in the mart at once, and ending it must do the same.
    EXPECT_FLOAT_EQ(agent->Speed(), CustomerBot::BOOSTED_SPEED);
    mart.data->SetCustomerSpeedBuffed(0);
    EXPECT_FLOAT_EQ(agent->Speed(), CustomerBot::NORMAL_SPEED);
}

}  // namespace
