#include "bots/StaffFixture.h"

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "goods/MoneyProduct.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "stations/Atm.h"

using namespace engine;

namespace {

TEST(AtmPayout, GrowsWithEverythingEverEarnedUpTo340) {
    const struct {
        int totalCoinEarned;
        int payout;
    } cases[] = {{-5, 10},  {0, 10},     {30, 10},    {119, 10},   {120, 25},   {209, 25},
                 {210, 40}, {1000, 160}, {2009, 325}, {2010, 340}, {2500, 340}, {1 << 30, 340}};
    for (const auto& c : cases) {
        EXPECT_EQ(Atm::GetCoinByUsedCoin(c.totalCoinEarned), c.payout) << c.totalCoinEarned;
    }
}

// An ATM placed at the left wall of the first mart; the player steps on and off its trigger
// as a walk would. The shipped test network serves the rewarded ad, which runs 15 s and
// completes by itself headless.
class AtmInTheMart : public staff_test::StaffMart {
protected:
    static constexpr float RING_TIME = 1.5f;  // the prefab's timeWaitShowAds

    void SetUp() override {
        StaffMart::SetUp();
        atm = Place<Atm>("prefabs/stations/Atm", Vector3(-7.5f, 0, -1));
        ASSERT_NE(atm, nullptr);
        // The app-open ad of the start is over before the player first steps on.
        ASSERT_TRUE(StepUntil([&] { return !mart.AdNetwork().ShowingAd(); }, 10));
    }

    Player& player() { return mart.The<Player>(); }
    DataManager& data() { return mart.The<DataManager>(); }
    void StepOn() {
        player().GetTransform().SetPosition(Vector3(-7.5f, 0, -2.2f));
        mart.Step(2);
    }
    void StepOff() {
        player().GetTransform().SetPosition(Vector3(-3, 0, -2.2f));
        mart.Step(2);
    }
    bool AdShowing() { return mart.AdNetwork().ShowingAd().has_value(); }
    std::string RingText() const {
        const UIAtmProgress* ring = atm->CurrentPopup();
        const auto* text = ring ? ring->GetGameObject().GetComponentInChildren<Text>() : nullptr;
        return text ? text->GetText() : "no ring";
    }
    // Bills flying to the player (the money props) or lying anywhere in the mart.
    int BillsInUse() {
        int count = 0;
        for (const MoneyProduct* bill : mart.World().FindObjectsOfType<MoneyProduct>()) {
            count += bill->IsAvailable() ? 1 : 0;
        }
        return count;
    }

    Atm* atm = nullptr;
};

TEST_F(AtmInTheMart, TheRingOffersThePayoutOfEverythingEarnedSoFar) {
    for (const auto& [earned, offer] :
         {std::pair{119, "+10"}, {120, "+25"}, {1000, "+160"}, {2500, "+340"}}) {
        data().SetTotalCoinEarned(earned);
        StepOn();
        EXPECT_EQ(RingText(), offer) << earned;
        EXPECT_EQ(atm->MoneyReward(), Atm::GetCoinByUsedCoin(earned));
        StepOff();
    }
}

TEST_F(AtmInTheMart, PaysOnlyAfterTheWatchedAdAndOffersAgainOnlyAfterSteppingOffAndOn) {
    data().SetTotalCoinEarned(1000);
    const int coins = data().Coin();
    StepOn();
    EXPECT_EQ(atm->StayingPlayer(), &player());
    ASSERT_TRUE(StepUntil([&] { return AdShowing(); }, RING_TIME + 0.5));
    EXPECT_EQ(mart.AdNetwork().ShowingAd()->placement, Atm::AD_PLACEMENT);
    EXPECT_EQ(data().Coin(), coins) << "nothing before the ad has ended";

    const int billsBefore = BillsInUse();
    ASSERT_TRUE(StepUntil([&] { return data().Coin() == coins + 160; }, 20));
    EXPECT_GT(BillsInUse(), billsBefore) << "the money props fly to the player";
    StepFor(1);
    EXPECT_EQ(data().Coin(), coins + 160) << "paid once";
    EXPECT_EQ(atm->CurrentPopup(), nullptr);

    StepFor(RING_TIME + 1);
    EXPECT_EQ(atm->CurrentPopup(), nullptr) << "one offer per visit";
    EXPECT_FALSE(AdShowing());
    StepOff();
    StepOn();
    EXPECT_NE(atm->CurrentPopup(), nullptr);
}

// Stepping off just before the ring is full: the ring shrinks away for 0.2 s, which outlasts
// the rest of the fill, and still no ad is asked for.
TEST_F(AtmInTheMart, SteppingOffBeforeTheRingFillsPaysNothing) {
    const int coins = data().Coin();
    StepOn();
    StepFor(RING_TIME - 0.08);
    ASSERT_FALSE(AdShowing());
    UIAtmProgress* ring = atm->CurrentPopup();
    ASSERT_NE(ring, nullptr);
    StepOff();
    EXPECT_EQ(atm->StayingPlayer(), nullptr);
    const float fillAtLeaving = ring->ProgressImage()->FillAmount();
    mart.Step(6);
    EXPECT_FLOAT_EQ(ring->ProgressImage()->FillAmount(), fillAtLeaving)
        << "the fill stops while the ring shrinks away";
    StepFor(RING_TIME + 1);
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(atm->CurrentPopup(), nullptr);
    EXPECT_EQ(data().Coin(), coins);
}

TEST_F(AtmInTheMart, AnAdClosedBeforeItsEndPaysNothingAndTakesTheRingAway) {
    const int coins = data().Coin();
    StepOn();
    ASSERT_TRUE(
        StepUntil([&] { return AdShowing() && mart.AdNetwork().ShowingAd()->closeButtonShows; },
                  RING_TIME + 8));
    ASSERT_TRUE(mart.AdNetwork().CloseShowing());
    StepFor(1);
    EXPECT_EQ(atm->CurrentPopup(), nullptr);
    EXPECT_EQ(data().Coin(), coins);
    StepFor(RING_TIME + 1);
    EXPECT_FALSE(AdShowing()) << "no second offer on the same visit";
}

// The ad ends after the player has left the machine: it was watched, so the reward is paid
// into the coins once, with nobody there for the money props to fly to.
TEST_F(AtmInTheMart, AnAdEndingAfterThePlayerLeftPaysOnceWithoutProps) {
    data().SetTotalCoinEarned(120);
    const int coins = data().Coin();
    StepOn();
    ASSERT_TRUE(StepUntil([&] { return AdShowing(); }, RING_TIME + 0.5));
    atm->OnPlayerExit(player());
    const int billsBefore = BillsInUse();
    ASSERT_TRUE(StepUntil([&] { return data().Coin() != coins; }, 20));
    EXPECT_EQ(data().Coin(), coins + 25);
    EXPECT_EQ(BillsInUse(), billsBefore);
    StepFor(1);
    EXPECT_EQ(data().Coin(), coins + 25);
}

TEST_F(AtmInTheMart, TheFloorHighlightGrowsWhileThePlayerStandsOnTheMachine) {
    Transform& highlight = *atm->GetTransform().Find("Highlight");
    StepFor(0.3);
    EXPECT_NEAR(highlight.LocalScale().x, 1.0f, 1e-4f);
    StepOn();
    StepFor(0.3);
    EXPECT_NEAR(highlight.LocalScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(highlight.LocalScale().y, 1.1f, 1e-4f);
    StepOff();
    StepFor(0.3);
    EXPECT_NEAR(highlight.LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
