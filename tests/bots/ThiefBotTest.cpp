#include "bots/StaffFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/CharacterAnimationController.h"
#include "bots/ThiefBot.h"
#include "bots/ThievesController.h"
#include "data/DataManager.h"
#include "foundation/ReflectedField.h"
#include "goods/MoneyContainer.h"
#include "goods/Product.h"
#include "goods/StackCollector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/Player.h"
#include "player/ThiefCatcher.h"
#include "progression/TutorialFocus.h"
#include "stations/CashierDesk.h"

using namespace engine;

namespace {

constexpr int COIN_USED_TO_APPEAR = 500;
constexpr float TIME_DELAY_SPAWN = 6.0f;
constexpr const char* DESK = "Checkout/Cashier Desk";

// The first mart from a fresh save with a thief spawner placed in it: thieves come from and
// flee to the two ends of the pavement. The player waits at the back, away from the desk and
// from every way a thief runs.
class ThievesInTheMart : public staff_test::StaffMart {
protected:
    void SetUp() override {
        StaffMart::SetUp();
        player().GetTransform().SetPosition(Vector3(-8, 0, 8));
        controller = AddSpawner();
        ThievesController::OnThiefAppear.AddListener(this, [this] { ++appeared; });
        ThievesController::OnThiefEscape.AddListener(this, [this] { ++escaped; });
        mart.Step();
    }
    void TearDown() override {
        ThievesController::OnThiefAppear.RemoveListener(this);
        ThievesController::OnThiefEscape.RemoveListener(this);
    }

    // A spawner as a map scene holds it; the latest one is the map's service.
    ThievesController* AddSpawner() {
        GameObject* object = mart.World().CreateGameObject("Thieves");
        std::vector<Ref<Transform>> positions;
        for (const Vector3 at : {Vector3(-7, 0, -16), Vector3(7, 0, -16)}) {
            GameObject* point = mart.World().CreateGameObject("Thief Point");
            point->GetTransform().SetParent(&object->GetTransform());
            point->GetTransform().SetPosition(at);
            positions.emplace_back(&point->GetTransform());
        }
        auto* spawner = object->AddComponent<ThievesController>();
        GameObject* thiefTemplate = Resources::LoadTemplate("prefabs/characters/Thief");
        EXPECT_NE(thiefTemplate, nullptr);
        SetReflectedField(*spawner, "coinUsedToAppear", COIN_USED_TO_APPEAR);
        SetReflectedField(*spawner, "timeDelaySpawn", TIME_DELAY_SPAWN);
        SetReflectedField(*spawner, "thiefPrefab",
                          Ref<ThiefBot>(thiefTemplate->GetComponent<ThiefBot>()));
        SetReflectedField(*spawner, "positions", positions);
        return spawner;
    }
    Player& player() { return mart.The<Player>(); }
    DataManager& data() { return mart.The<DataManager>(); }
    MoneyContainer& money() {
        return *mart.Object(DESK).GetComponent<CashierDesk>()->GetMoneyContainer();
    }
    void EarnInThisMart(int coins) { data().IncreaseMoneyEarnInMap(0, coins); }
    // Brings the desk's pile to exactly `bills`.
    void SetBills(int bills) {
        while (money().ProductCount() > bills) {
            money().PopLastObject()->Recyle();
        }
        money().GenerateObjects(bills - money().ProductCount());
    }
    ThiefBot* Thief() const { return controller->CurrentThief(); }
    std::string ThiefState() const { return Thief() ? Thief()->StateName() : "none"; }

    ThievesController* controller = nullptr;
    int appeared = 0;
    int escaped = 0;
};

TEST_F(ThievesInTheMart, AThiefComesOnlyOnceTheMartHasEarnedEnoughAndADeskHolds25Bills) {
    SetBills(40);
    EarnInThisMart(COIN_USED_TO_APPEAR - 1 - data().GetCoinEarnedInMap(0));
    StepFor(3);
    EXPECT_FALSE(controller->IsThiefStaying()) << "one coin short of coinUsedToAppear";

    EarnInThisMart(1);
    SetBills(24);
    StepFor(3);
    EXPECT_FALSE(controller->IsThiefStaying()) << "no desk holds 25 bills";

    SetBills(25);
    mart.Step(2);
    ASSERT_NE(Thief(), nullptr);
    EXPECT_EQ(Thief()->StealDesk(), mart.Object(DESK).GetComponent<CashierDesk>());
    EXPECT_EQ(ThiefState(), "StealingState");
    EXPECT_TRUE(Thief()->GetGameObject().CompareTag("Thief"));
    const float speed = Thief()->Mover()->Agent()->Speed();
    EXPECT_GE(speed, ThiefBot::MIN_SPEED);
    EXPECT_LE(speed, ThiefBot::MAX_SPEED);
}

// Most of the pile is held as a count above the bills it draws: the thief's ten come off that
// count, and the bills standing on the desk stay.
TEST_F(ThievesInTheMart, ARobberTakesTenBillsShowsItselfRunsAndTheBillsAreLostAtTheExit) {
    EarnInThisMart(COIN_USED_TO_APPEAR);
    const int bills = money().DrawLimit() + 40;
    SetBills(bills);
    const int coins = data().Coin();
    ASSERT_TRUE(StepUntil([&] { return ThiefState() == "EscapingState"; }, 10)) << ThiefState();
    ThiefBot* thief = Thief();
    EXPECT_EQ(money().ProductCount(), bills - ThiefBot::DESIRED_AMOUNT);
    EXPECT_EQ(money().DrawnCount(), money().DrawLimit());
    EXPECT_EQ(thief->Collector()->Count(), ThiefBot::DESIRED_AMOUNT);
    EXPECT_NE(thief->Emoji(), nullptr) << "the alarm follows the fleeing thief";

    // The camera shows the thief: it stands still, and the net is not out yet.
    const Vector3 grabbedAt = thief->GetTransform().Position();
    StepFor(1.0);
    EXPECT_EQ(appeared, 0);
    EXPECT_LT(Vector3::Distance(thief->GetTransform().Position(), grabbedAt), 0.05f);
    ASSERT_TRUE(StepUntil([&] { return appeared == 1; }, 6));
    EXPECT_TRUE(player().Catcher()->GetGameObject().ActiveSelf());

    ASSERT_TRUE(StepUntil([&] { return !controller->IsThiefStaying(); }, 15)) << ThiefState();
    EXPECT_EQ(escaped, 1);
    EXPECT_FALSE(thief->GetGameObject().ActiveSelf()) << "back in the pool";
    int puffs = 0;
    for (const auto* object :
         mart.World().FindObjectsOfType<NimloExtension::Common::RecylableObject>()) {
        const bool puff = object->PoolName() == "ThiefVanish" && object->IsAvailable();
        puffs += puff && Vector3::Distance(object->GetTransform().Position(),
                                           thief->GetTransform().Position()) < 0.01f;
    }
    EXPECT_EQ(puffs, 1) << "a puff where the thief vanished";
    EXPECT_EQ(thief->Emoji(), nullptr);
    EXPECT_EQ(data().Coin(), coins) << "the stolen bills never reach the player";
    EXPECT_FALSE(player().Catcher()->GetGameObject().ActiveSelf()) << "the net is put away";

    // The desk is still worth robbing: the next thief waits timeDelaySpawn from the vanishing.
    const float vanished = controller->LastTimeThiefDisappear();
    ASSERT_TRUE(StepUntil([&] { return controller->IsThiefStaying(); }, TIME_DELAY_SPAWN + 1));
    EXPECT_GE(Time::GameTime() - vanished, TIME_DELAY_SPAWN);
    EXPECT_EQ(Thief(), thief) << "the pooled thief comes again";
    EXPECT_TRUE(StepUntil([&] { return ThiefState() == "EscapingState"; }, 10)) << ThiefState();
    EXPECT_EQ(thief->Collector()->Count(), ThiefBot::DESIRED_AMOUNT) << "its new loot only";
}

TEST_F(ThievesInTheMart, AThiefFindingThePileEmptiedTakesNothingAndStillRuns) {
    EarnInThisMart(COIN_USED_TO_APPEAR);
    SetBills(30);
    ASSERT_TRUE(StepUntil([&] { return Thief() != nullptr; }, 10));
    SetBills(4);
    ASSERT_TRUE(StepUntil([&] { return ThiefState() == "EscapingState"; }, 10)) << ThiefState();
    EXPECT_EQ(Thief()->Collector()->Count(), 4) << "what is left, up to ten";
    EXPECT_EQ(money().ProductCount(), 0);
}

// The pool outlives a map and its spawner: a thief lent again by the next map's spawner
// reports its vanishing to that spawner only.
TEST_F(ThievesInTheMart, AThiefLentAgainReportsOnlyToTheSpawnerThatSentIt) {
    EarnInThisMart(COIN_USED_TO_APPEAR);
    SetBills(60);
    ASSERT_TRUE(StepUntil([&] { return escaped == 1; }, 25)) << ThiefState();
    ThievesController* earlier = controller;
    earlier->SetEnabled(false);
    const float earlierVanished = earlier->LastTimeThiefDisappear();
    controller = AddSpawner();
    ASSERT_TRUE(StepUntil([&] { return escaped == 2; }, 25)) << ThiefState();
    EXPECT_FALSE(controller->IsThiefStaying());
    EXPECT_EQ(earlier->LastTimeThiefDisappear(), earlierVanished);
}

// The player puts the net over the running thief (as the catch itself does: the net where the
// thief stands); the thief sits, the bills fly back and the coins rise by their value.
TEST_F(ThievesInTheMart, TheNetCatchesAFleeingThiefAndItsBillsComeBackToThePlayer) {
    EarnInThisMart(COIN_USED_TO_APPEAR);
    SetBills(30);
    ASSERT_TRUE(StepUntil([&] { return appeared == 1; }, 15)) << ThiefState();
    ThiefBot* thief = Thief();
    const int coins = data().Coin();
    const auto netOnThief = [&] {
        Transform& body = player().GetTransform();
        const Vector3 offset =
            thief->GetTransform().Position() - player().Catcher()->GetTransform().Position();
        body.SetPosition(body.Position() + Vector3(offset.x, 0, offset.z));
        return thief->IsCaught();
    };
    ASSERT_TRUE(StepUntil(netOnThief, 1)) << ThiefState();
    EXPECT_EQ(ThiefState(), "CaughtState");
    EXPECT_TRUE(player().IsDisabling());
    const Vector3 caughtAt = thief->GetTransform().Position();
    StepFor(1.0);
    EXPECT_EQ(thief->AnimationController()->CurrentState(), CharacterAnimState::Sit)
        << "its own idle and run no longer change the pose the player gave it";

    ASSERT_TRUE(StepUntil([&] { return !controller->IsThiefStaying(); }, 5));
    EXPECT_FALSE(thief->GetGameObject().ActiveSelf());
    EXPECT_LT(Vector3::Distance(caughtAt, thief->GetTransform().Position()), 0.1f)
        << "it stayed where it was netted";
    StepFor(1.5);
    EXPECT_EQ(data().Coin(), coins + ThiefBot::DESIRED_AMOUNT * data().MoneyReceived());
    EXPECT_EQ(escaped, 0);
    EXPECT_FALSE(player().IsDisabling());
    EXPECT_FALSE(player().Catcher()->GetGameObject().ActiveSelf());
}

// A hint that swings the camera elsewhere while the thief is being shown takes the camera
// over: the thief's shot ends there, and the thief runs instead of waiting for good.
TEST_F(ThievesInTheMart, AHintTakingTheCameraDuringTheThiefsShotLetsTheThiefRun) {
    EarnInThisMart(COIN_USED_TO_APPEAR);
    SetBills(30);
    ASSERT_TRUE(StepUntil([&] { return ThiefState() == "EscapingState"; }, 10)) << ThiefState();
    StepFor(0.5);
    ASSERT_EQ(appeared, 0);
    GameObject* hintObject = mart.World().CreateGameObject("Hint");
    hintObject->GetTransform().SetPosition(Vector3(6, 0, 12));
    auto* hint = hintObject->AddComponent<TutorialFocus>();
    SetReflectedField(*hint, "focusCamera", true);
    SetReflectedField(*hint, "cameraFollowTarget", Ref<Transform>(&hintObject->GetTransform()));
    hint->Show();
    mart.Step();
    EXPECT_EQ(appeared, 1);
    const Vector3 from = Thief()->GetTransform().Position();
    StepFor(0.5);
    EXPECT_GT(Vector3::Distance(Thief()->GetTransform().Position(), from), 1.0f);
}

}  // namespace
