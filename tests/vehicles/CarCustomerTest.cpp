/*
 * Checks the drive-up customer: what it pays, how long it waits, how it takes goods from the
 * player and what it keeps across a restart. The pay and wait tests call plain calculations on
 * hand-made orders. The others run in a whole mart, where an order and a staying time are written
 * to the preferences and loaded by the spot, after which the world is stepped and the player moved
 * onto the spot. A car goes from Waiting to Present to Leaving and back to Waiting, and the tests
 * check goods, coins and stored values around those changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/StaffFixture.h"
#include "data/DataManager.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/Player.h"
#include "progression/TutorialFocus.h"
#include "support/LogCapture.h"
#include "ui/PlayGUI.h"
#include "vehicles/Car.h"
#include "vehicles/CarCustomer.h"

using namespace engine;

namespace {

constexpr int BREAD = 1;
constexpr int JUICE = 2;
constexpr int ORANGE = 5;

// Pay is the sum of price times quantity handed over, times ten, times the multiplier. The first
// row gives (3 x 5 + 1 x 8) x 10 = 230, and the second (3 x 5 + 4 x 8) x 10 x 3 = 1410. An order
// with nothing handed over, or with no lines, pays 0.
TEST(CarPay, TenTimesTheValueHandedOverInSinglePrecisionWithHalvesToEven) {
    ProductData five;
    five.SetPrice(5);
    ProductData eight;
    eight.SetPrice(8);
    ProductData one;
    one.SetPrice(1);
    ProductData three;
    three.SetPrice(3);
    const struct {
        std::vector<ProductRequirement> order;
        float multiplier;
        int paid;
    } cases[] = {
        {{{&five, 3, 3}, {&eight, 1, 4}}, 1.0f, 230},   // timed out: only what was handed over
        {{{&five, 3, 3}, {&eight, 4, 4}}, 3.0f, 1410},  // complete, after the ad
        {{{&five, 0, 3}}, 3.0f, 0},
        {{}, 1.0f, 0},
        {{{&one, 1, 4}}, 0.25f, 2},    // 2.5 goes down to the even 2
        {{{&three, 1, 4}}, 0.25f, 8},  // 7.5 goes up to the even 8
        {{{&one, 1, 1}}, 0.35f, 4},    // 3.5 in single precision is just above a half
    };
    // The last row separates single from double precision. 0.35f lies slightly under 0.35, so ten
    // times it in double is about 3.4999999 and would round to 3, while the float product becomes
    // 3.5 and goes to the even 4.
    for (const auto& c : cases) {
        EXPECT_EQ(CarCustomer::PayAmount(c.order, c.multiplier), c.paid)
            << c.order.size() << " lines at x" << c.multiplier;
    }
}

// For two to five lines the wait is 60 x (lines + 1) seconds, so 2 gives 180 and 5 gives 360.
// Other counts, zero and negative ones included, fall back to 6 seconds.
TEST(CarWait, AMinutePerOrderLineAndOneMoreForTwoToFiveLines) {
    const std::pair<int, int> cases[] = {{2, 180}, {3, 240}, {4, 300}, {5, 360},
                                         {0, 6},   {1, 6},   {6, 6},   {-3, 6}};
    for (const auto& [lines, seconds] : cases) {
        EXPECT_EQ(CarCustomer::GetTimeByOrder(lines), seconds) << lines;
    }
}

// The first mart's drive-up spot, opened by money spent, with a car restored from a stored
// order as a restart would bring it back.
class CarSpotInTheMart : public staff_test::StaffMart {
protected:
    // The base mart has to exist before the spot can be looked up in it. The unlock is asserted
    // because the tests need an open spot.
    void SetUp() override {
        StaffMart::SetUp();
        spot = &mart.The<CarCustomer>();
        data().IncreaseCoinUsedInMap(0, 1000);
        ASSERT_TRUE(spot->IsUnlocked());
    }

    DataManager& data() { return mart.The<DataManager>(); }
    Player& player() { return mart.The<Player>(); }
    StackCollector& stack() { return *player().Collector(); }
    // Stored values are kept per spot: the key is a fixed prefix followed by the spot's unique ID,
    // so the tests read and write the same entries as the spot itself.
    std::string Key(const char* prefix) const { return prefix + spot->Identifier()->UniqueID(); }

    // Both values must be written before Load, which reads them together. No frame runs here, so
    // the caller sees the spot exactly as loading left it.
    void Restore(const std::string& order, float staying) {
        PlayerPrefs::SetString(Key(CarCustomer::REQUIREMENTS), order);
        PlayerPrefs::SetFloat(Key(CarCustomer::CAR_STAYING_TIME_REMAINING), staying);
        spot->Load();
    }
    // Puts real goods on the player's stack one by one, so a later call lies on top of an earlier
    // one, then runs one step.
    void Carry(int productID, int count) {
        for (int i = 0; i < count; ++i) {
            stack().Collect(ProductData::FindByID(productID)->GenerateObject(nullptr));
        }
        mart.Step();
    }
    int Carried(int productID) { return stack().CountOf(productID); }
    void StepOnSpot() {
        player().GetTransform().SetPosition(spot->GetTransform().Position());
        mart.Step();
    }
    void StepOffSpot() {
        player().GetTransform().SetPosition(Vector3(-8, 0, -8));
        mart.Step(2);
    }
    // Quantities handed over so far, in order-line sequence, so that whole states can be compared
    // at once.
    std::vector<int> Handed() const {
        std::vector<int> handed;
        for (const ProductRequirement& line : spot->Requirements()) {
            handed.push_back(line.CurrentQuantity);
        }
        return handed;
    }
    bool StepUntilState(CarCustomer::State state, double seconds) {
        return StepUntil([&] { return spot->CurrentState() == state; }, seconds);
    }

    CarCustomer* spot = nullptr;
};

// The order wants one orange, then two breads, while the stack holds them the other way round with
// an unwanted juice on top. Serving must follow the order's sequence and not the stack's.
TEST_F(CarSpotInTheMart, TheFirstOrderLineThatWantsACarriedGoodIsServedOneGoodPerPhysicsStep) {
    Restore(R"({"Requirements":[{"Product":5,"CurrentQuantity":0,"TotalQuantity":1},)"
            R"({"Product":1,"CurrentQuantity":0,"TotalQuantity":2}]})",
            100);
    ASSERT_EQ(spot->CurrentState(), CarCustomer::State::Present);
    Carry(ORANGE, 1);
    Carry(BREAD, 3);  // the oranges lie under the bread
    Carry(JUICE, 1);

    player().GetTransform().SetPosition(spot->GetTransform().Position());
    std::vector<std::vector<int>> seen{Handed()};
    for (int frame = 0; frame < 30; ++frame) {
        const double physicsBefore = mart.World().Clock().fixedTime;
        mart.Step();
        // Turns the physics time that passed in this frame into a whole number of steps. Adding
        // 0.5 before the cut rounds to the nearest, so a quotient of 1.9999 counts as 2. A frame
        // may hold no physics step, and then nothing may move.
        const int steps = static_cast<int>((mart.World().Clock().fixedTime - physicsBefore) /
                                               mart.World().Clock().fixedDeltaTime +
                                           0.5);
        const std::vector<int> now = Handed();
        int moved = 0;
        for (std::size_t line = 0; line < now.size(); ++line) {
            moved += now[line] - seen.back()[line];
        }
        EXPECT_LE(moved, steps) << "frame " << frame;
        // Only changes are recorded, so idle frames leave no entry. A frame that moved two goods
        // would skip a state and fail the comparison below.
        if (now != seen.back()) {
            seen.push_back(now);
        }
    }
    const std::vector<std::vector<int>> expected{{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(seen, expected) << "the first line first, one good at a time";
    EXPECT_EQ(Carried(BREAD), 1) << "only what the order needs";
    EXPECT_EQ(Carried(JUICE), 1);
    // One orange and two breads have moved to the car. Of the five goods carried, one bread and
    // the juice stay with the player.
    EXPECT_EQ(spot->Collector()->Count(), 3);
}

TEST_F(CarSpotInTheMart, ACarPaysOnceAsItLeavesAndTakesNothingWhileDrivingOut) {
    // The staying time of 0.1 s runs out almost at once, with two of three breads handed over, so
    // the car leaves on its own and pays for the part it got.
    Restore(R"({"Requirements":[{"Product":1,"CurrentQuantity":2,"TotalQuantity":3}]})", 0.1f);
    const int coins = data().Coin();
    ASSERT_TRUE(StepUntilState(CarCustomer::State::Leaving, 1));
    EXPECT_EQ(data().Coin(), coins + 60) << "2 loaves at 3, ten times";

    // The order still lacks one bread, so a car that was present would take one. Standing on the
    // spot while it drives out must change nothing, and a second Leave with a higher multiplier
    // must not pay again.
    Carry(BREAD, 2);
    StepOnSpot();
    mart.Step(10);
    spot->Leave(3);
    EXPECT_EQ(Carried(BREAD), 2) << "a leaving car takes nothing";
    ASSERT_TRUE(StepUntilState(CarCustomer::State::Waiting, 5));
    EXPECT_EQ(data().Coin(), coins + 60) << "paid once";
    EXPECT_EQ(spot->Collector()->Count(), 0) << "the load goes with the car";
    EXPECT_FALSE(spot->Vehicle()->GetGameObject().ActiveSelf());
}

// A quit while the car drives out stores no car: the next start neither brings it back nor
// pays for it again.
TEST_F(CarSpotInTheMart, ACarThatStartedToLeaveIsNotStoredAsPresent) {
    Restore(R"({"Requirements":[{"Product":1,"CurrentQuantity":3,"TotalQuantity":3}]})", 100);
    spot->Leave(1);
    ASSERT_EQ(spot->CurrentState(), CarCustomer::State::Leaving);
    spot->Save();
    // A negative staying time is what Save writes when there is no car to bring back, and the
    // order is stored as an empty list along with it.
    EXPECT_LT(PlayerPrefs::GetFloat(Key(CarCustomer::CAR_STAYING_TIME_REMAINING)), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString(Key(CarCustomer::REQUIREMENTS)), R"({"Requirements":[]})");
}

TEST_F(CarSpotInTheMart, AStoredOrderNoPlayCouldMakeBringsNoCarAndOneWarningNamingItsKey) {
    // Six orders, each broken in one way: a negative quantity, more handed over than wanted, huge
    // amounts, an unknown product, text in place of a number, and six lines. The last three
    // literals have no comma between them and join into one string.
    const std::string lines[] = {
        R"([{"Product":1,"CurrentQuantity":-2,"TotalQuantity":3}])",
        R"([{"Product":1,"CurrentQuantity":4,"TotalQuantity":3}])",
        R"([{"Product":1,"CurrentQuantity":900000,"TotalQuantity":1000000}])",
        R"([{"Product":99,"CurrentQuantity":1,"TotalQuantity":3}])",
        R"([{"Product":1,"CurrentQuantity":"x","TotalQuantity":3}])",
        R"([{"Product":1,"CurrentQuantity":0,"TotalQuantity":3},{"Product":2,"CurrentQuantity":0,"TotalQuantity":3},)"
        R"({"Product":3,"CurrentQuantity":0,"TotalQuantity":3},{"Product":4,"CurrentQuantity":0,"TotalQuantity":3},)"
        R"({"Product":5,"CurrentQuantity":0,"TotalQuantity":3},{"Product":1,"CurrentQuantity":0,"TotalQuantity":3}])",
    };
    const int coins = data().Coin();
    for (const std::string& order : lines) {
        SCOPED_TRACE(order);
        // A new capture for each order, so the count of one warning belongs to this order alone.
        // The staying time of 100 is valid, which leaves the order as the reason for refusing the
        // car.
        test_support::LogCapture log;
        Restore(R"({"Requirements":)" + order + "}", 100);
        EXPECT_EQ(spot->CurrentState(), CarCustomer::State::Waiting);
        EXPECT_EQ(spot->Collector()->Count(), 0) << "no goods made for it";
        const std::vector<std::string> warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(Key(CarCustomer::REQUIREMENTS)), std::string::npos)
            << warnings[0];
    }
    // Some frames more, to show that a refused order does not pay later either.
    mart.Step(5);
    EXPECT_EQ(data().Coin(), coins);
}

TEST_F(CarSpotInTheMart, ARestoredCarHoldsItsHandedOverGoodsAndShowsItsOrder) {
    Restore(R"({"Requirements":[{"Product":1,"CurrentQuantity":2,"TotalQuantity":3},)"
            R"({"Product":2,"CurrentQuantity":1,"TotalQuantity":4}]})",
            100);
    EXPECT_EQ(spot->CurrentState(), CarCustomer::State::Present);
    // Exactly 100, because no frame has run since loading. The goods count is 2 + 1, the
    // quantities handed over and not the totals wanted.
    EXPECT_FLOAT_EQ(spot->StayingTimeRemaining(), 100.0f);
    EXPECT_EQ(spot->Collector()->Count(), 3);
    ASSERT_NE(spot->SpawnedMultiRequirement(), nullptr);
    EXPECT_TRUE(spot->Vehicle()->GetGameObject().ActiveSelf());
}

// Every car that drives in is pointed at until it leaves, and only one pointer is up.
TEST_F(CarSpotInTheMart, TheHintPointsAtEveryArrivingCarUntilItLeaves) {
    ProductData::FindByID(JUICE)->SetIsUnlocked(true);
    TutorialFocus& hint = *spot->GetGameObject().GetComponentInChildren<TutorialFocus>();
    for (int car = 0; car < 2; ++car) {
        SCOPED_TRACE(car);
        ASSERT_TRUE(StepUntilState(CarCustomer::State::Present, 100));
        EXPECT_TRUE(hint.IsPointing());
        // The pointer must go down within the call itself, as no step runs before the check.
        spot->Leave(1);
        EXPECT_FALSE(hint.IsPointing());
        // Waits until the first car is gone, so that the second pass meets a new arrival and not
        // the same car again.
        ASSERT_TRUE(StepUntilState(CarCustomer::State::Waiting, 5));
    }
}

}  // namespace
