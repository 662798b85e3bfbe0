/*
 * Steps a supply van through its delivery cycle of Away, Arriving, Filling, Leaving and Away
 * again, and checks the pile it fills. The fixture looks up the van and its pile afresh on each
 * call, takes goods as a customer would, and steps until a state is reached or time runs out.
 * Delivery log lines are counted to tell how many trips have begun.
 */
#include "vehicles/TransitCar.h"

#include <gtest/gtest.h>

#include <string>

#include "bots/StaffFixture.h"
#include "goods/DynamicPositionProductContainer.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/Product.h"
#include "progression/TutorialFocus.h"
#include "support/LogCapture.h"
#include "ui/GuiFixture.h"

using namespace engine;

namespace {

// The first mart's supply van, shown as its buy zone would show it. The van rests 20 s
// between deliveries and takes the default 1.5 s for each drive.
class SupplyVan : public staff_test::StaffMart {
protected:
    static constexpr const char* AREA = "Supply Van/Supply Van Area";
    static constexpr float DRIVE = 1.5f;
    static constexpr float REST = 20.0f;

    TransitCar& van() { return *mart.Object(AREA).GetComponentInChildren<TransitCar>(); }
    ProductContainer& pile() { return *van().Container(); }
    TransitCar::State state() { return van().CurrentState(); }
    // The pile must hold at least count goods, or the assertion fails and ends the taking early.
    // It returns void because gtest's fatal assertions need that.
    void Take(int count) {
        for (int i = 0; i < count; ++i) {
            Product* good = pile().PopLastObject();
            ASSERT_NE(good, nullptr) << "taking good " << i + 1 << " of " << count;
            good->Recyle();
        }
    }
    bool StepUntilState(TransitCar::State wanted, double seconds) {
        return StepUntil([&] { return state() == wanted; }, seconds);
    }
    // Runs one whole delivery from the reveal: in, fill, out.
    void FirstDelivery() {
        mart.Reveal({AREA});
        ASSERT_TRUE(StepUntilState(TransitCar::State::Arriving, 0.1));
        // Two drives take 3 s and the fill about 0.8 s, so the 5 s limit leaves some slack.
        ASSERT_TRUE(StepUntilState(TransitCar::State::Away, 2 * DRIVE + 2));
    }

    test_support::LogCapture log;
};

TEST_F(SupplyVan, FillsAnEmptyPileWithEightInAboutPointEightSecondsBetweenTheDrives) {
    mart.Reveal({AREA});
    ASSERT_TRUE(StepUntilState(TransitCar::State::Arriving, 0.1)) << "the first one at once";
    EXPECT_EQ(log.Count(TransitCar::DELIVERY_LOG), 1);
    EXPECT_EQ(pile().ProductCount(), 0);

    ASSERT_TRUE(StepUntilState(TransitCar::State::Filling, DRIVE + 0.1));
    int frames = 0;
    // The cap of 120 frames, 2 s at 60 frames a second, ends the loop if filling never does. Eight
    // goods in 0.8 s is about 48 frames, and the tolerance allows three either way.
    while (state() == TransitCar::State::Filling && frames < 120) {
        mart.Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 0.8, 0.05);
    EXPECT_EQ(state(), TransitCar::State::Leaving);
    EXPECT_EQ(pile().ProductCount(), TransitCar::CAPACITY);

    ASSERT_TRUE(StepUntilState(TransitCar::State::Away, DRIVE + 0.1));
    EXPECT_EQ(pile().ProductCount(), TransitCar::CAPACITY);
    EXPECT_EQ(log.Count(TransitCar::DELIVERY_LOG), 1);
}

// One good left when the rest is over holds the van back until somebody takes it.
TEST_F(SupplyVan, ComesAgainOnlyOnceThePileIsEmptyAndTheRestIsOver) {
    FirstDelivery();
    Take(TransitCar::CAPACITY - 1);
    StepFor(REST + 5);
    EXPECT_EQ(state(), TransitCar::State::Away);
    EXPECT_EQ(pile().ProductCount(), 1);
    EXPECT_EQ(log.Count(TransitCar::DELIVERY_LOG), 1);

    Take(1);
    // One step is enough, since the 20 s rest ran out during the 25 s wait.
    mart.Step();
    EXPECT_EQ(state(), TransitCar::State::Arriving);
    EXPECT_EQ(log.Count(TransitCar::DELIVERY_LOG), 2);

    // Emptied straight after a delivery, the pile waits out the rest.
    ASSERT_TRUE(StepUntilState(TransitCar::State::Away, 2 * DRIVE + 2));
    Take(TransitCar::CAPACITY);
    // Nothing may come in the first 19 s; the next 2 s span the end of the rest.
    EXPECT_FALSE(StepUntilState(TransitCar::State::Arriving, REST - 1));
    EXPECT_TRUE(StepUntilState(TransitCar::State::Arriving, 2));
}

TEST_F(SupplyVan, GoodsTakenWhileFillingAreToppedUp) {
    mart.Reveal({AREA});
    ASSERT_TRUE(StepUntil([&] { return pile().ProductCount() == 5; }, DRIVE + 1));
    Take(3);
    int delivered = 5;
    // Read after the taking, so the count starts from the 2 goods left and the 3 removed are not
    // mistaken for a change.
    int last = pile().ProductCount();
    while (state() == TransitCar::State::Filling) {
        mart.Step();
        // Only rises count as deliveries. Refilling from 2 to 8 adds 6 to the first 5, giving 11,
        // which is the capacity plus the 3 taken.
        delivered += std::max(0, pile().ProductCount() - last);
        last = pile().ProductCount();
    }
    EXPECT_EQ(pile().ProductCount(), TransitCar::CAPACITY);
    EXPECT_EQ(delivered, TransitCar::CAPACITY + 3);
}

// A pile without a capacity would take goods for ever: such a van says so once and stays away.
TEST_F(SupplyVan, OnAPileWithoutACapacityNeverDeliversAndSaysSoOnce) {
    GameObject& area = mart.Object(AREA);
    area.SetActive(true);
    auto* heap =
        mart.World().CreateGameObject("Heap")->AddComponent<DynamicPositionProductContainer>();
    // The product is copied over before the swap below; afterwards the van's container would be
    // the heap itself.
    heap->SetProductData(van().Container()->ProductData());
    gui_test::SetField(van(), "container", Ref<ProductContainer>(heap));
    // Two full rests give the van time to repeat its complaint, so a count of one shows it does
    // not.
    StepFor(2 * REST);

    EXPECT_EQ(heap->ProductCount(), 0);
    EXPECT_EQ(state(), TransitCar::State::Away);
    EXPECT_EQ(log.Count(TransitCar::DELIVERY_LOG), 0);
    int refusals = 0;
    for (const test_support::LogLine& line : log.lines) {
        // A match at position 0 means the line begins with the van's own path, so other errors are
        // not counted.
        refusals += line.level == LogLevel::Error &&
                    line.text.find("TransitCar on '" + area.Path() + "/Supply Van'") == 0;
    }
    EXPECT_EQ(refusals, 1);
}

}  // namespace
