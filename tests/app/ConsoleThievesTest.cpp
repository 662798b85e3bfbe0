#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bots/ThiefBot.h"
#include "bots/ThievesController.h"
#include "data/DataManager.h"
#include "goods/MoneyContainer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "player/CameraController.h"
#include "support/ConsoleSession.h"
#include "support/FirstMart.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

// Thieves in the first mart on the real game: when they come, what they take from the first
// desk, how they get away with it and how the player's net gets it back.
namespace {

using Json = ConsoleSession::Json;

constexpr int EARNED_FOR_THIEVES = 400;  // the mart's earnings from which thieves come
// Also the wait for the first thief of a session: the delay counts from the start of the clock.
constexpr float DELAY_BETWEEN_THIEVES = 300.0f;
// The first desk's thief comes from the sidewalk point nearer to it.
constexpr const char* THIEF = "Thieves/Right Point/Thief(Clone)";

class ConsoleThieves : public FreshSaveTest {
protected:
    // The first mart on a save in which it has earned `earned` coins and the first desk's money
    // pile holds `bills`.
    ConsoleSession& StartWith(int earned, int bills) {
        {
            ConsoleSession first(save, headless);
            const Json state = first.FirstStateInMart();
            const std::string pile = MartSales::Pile(state, MartSales::MONEY)["id"];
            first.Ok({{"cmd", "prefs"}, {"set", "STACK_COUNT_" + pile}, {"int", bills}});
            first.Ok({{"cmd", "prefs"}, {"set", "MAP_COIN_EARNED0"}, {"int", earned}});
            first.Ok({{"cmd", "quit"}});
        }
        console.emplace(save, headless);
        return *console;
    }

    static int Bills(const Json& state) { return MartSales::Desk(state)["money"]; }

    // The thief once it has grabbed the bills and turned for the exit.
    Json WaitForEscape() {
        console->Advance(DELAY_BETWEEN_THIEVES - 1.0);
        return console->WaitUntil(
            [](const Json& s) {
                return !s["thieves"].empty() && s["thieves"][0]["state"] == "EscapingState";
            },
            60.0, "a thief with the bills, on its way out", 0.1);
    }

    std::optional<ConsoleSession> console;
};

struct QuietMart {
    const char* why;
    int earned;
    int bills;
};

TEST_F(ConsoleThieves, NoThiefComesBeforeTheMartHasEarnedEnoughOrWhileNoDeskHolds25Bills) {
    const std::vector<QuietMart> cases = {
        {"earned too little", EARNED_FOR_THIEVES - 1, 40},
        {"too few bills", EARNED_FOR_THIEVES, 24},
    };
    for (const QuietMart& sample : cases) {
        SCOPED_TRACE(sample.why);
        ConsoleSession& game = StartWith(sample.earned, sample.bills);
        game.WaitForMart();
        for (float waited = 0; waited < DELAY_BETWEEN_THIEVES + 60.0f; waited += 5.0f) {
            game.Advance(5.0);
            const Json state = game.State();
            ASSERT_TRUE(state["thieves"].empty()) << state["thieves"].dump();
            ASSERT_EQ(Bills(state), sample.bills);
        }
        console.reset();
    }
}

// Nobody stops the thief: it grabs ten bills, stands for its camera shot, runs out through the
// doors and the bills are gone; the next one waits out the delay after it vanished.
TEST_F(ConsoleThieves, AThiefTakesTenBillsAndGetsAwayWithThemAndTheNextWaitsOutTheDelay) {
    ConsoleSession& game = StartWith(EARNED_FOR_THIEVES, 36);
    const Json grabbed = WaitForEscape();
    EXPECT_EQ(grabbed["thieves"][0]["carrying"], ThiefBot::DESIRED_AMOUNT);
    EXPECT_EQ(Bills(grabbed), 26);
    EXPECT_FALSE(grabbed["thieves"][0]["caught"].get<bool>());
    const int coins = grabbed["coin"];

    game.Advance(0.5);
    EXPECT_EQ(game.State()["thieves"][0]["position"], grabbed["thieves"][0]["position"])
        << "the thief stands still while the camera shows it";
    const Json gone = game.WaitUntil([](const Json& s) { return s["thieves"].empty(); }, 30.0,
                                     "the thief is out");
    EXPECT_EQ(Bills(gone), 26);
    EXPECT_EQ(gone["coin"], coins) << "the stolen bills are lost";

    const double vanished = gone["time"];
    const Json next = game.WaitUntil([](const Json& s) { return !s["thieves"].empty(); },
                                     DELAY_BETWEEN_THIEVES + 10.0, "the next thief", 1.0);
    EXPECT_GE(next["time"].get<double>(), vanished + DELAY_BETWEEN_THIEVES - 1.0);
}

// The player walks into the thief while the camera shows it: the net comes out over it, it
// sits, the bills fly back to the player, the coins rise by their value and the thief vanishes.
TEST_F(ConsoleThieves, AThiefCaughtByTheNetGivesTheBillsBackToThePlayer) {
    ConsoleSession& game = StartWith(EARNED_FOR_THIEVES, 30);
    const Json grabbed = WaitForEscape();
    const Json walked = game.Ok({{"cmd", "walk"}, {"to", THIEF}, {"timeout", 1.0}});
    ASSERT_EQ(walked["arrived"], true) << walked.dump();
    const Json caught = game.WaitUntil(
        [](const Json& s) { return !s["thieves"].empty() && s["thieves"][0]["caught"] == true; },
        5.0, "the thief in the net", 0.1);
    EXPECT_EQ(caught["thieves"][0]["state"], "CaughtState");
    EXPECT_EQ(caught["player"]["pose"], "Catch");

    game.WaitUntil([](const Json& s) { return s["thieves"].empty(); }, 10.0, "the catch ends");
    game.Advance(1.0);
    const Json after = game.State();
    EXPECT_EQ(Bills(after), 0) << "the thief stands by the pile: the player picks it up too";
    EXPECT_EQ(after["coin"],
              grabbed["coin"].get<int>() + Bills(grabbed) + ThiefBot::DESIRED_AMOUNT);
}

// In process, for what the console does not show: the camera goes to the thief that has
// grabbed the bills, and comes back to the player when it starts to run.
TEST(FirstMartThieves, TheCameraShowsTheThiefWithTheBillsThenReturnsToThePlayerAsItRuns) {
    FirstMart mart;
    auto& cameras = mart.The<CameraController>();
    for (int frame = 0; frame < 600 && cameras.IsFocusing(); ++frame) {
        mart.Step();
    }
    engine::Transform* playerShot = cameras.CurrentCamera()->Follow();
    DataManager::Ins()->IncreaseMoneyEarnInMap(0, EARNED_FOR_THIEVES);
    mart.Object(MartSales::MONEY).GetComponent<MoneyContainer>()->GenerateObjects(25);

    ThievesController& thieves = mart.The<ThievesController>();
    const int frames = static_cast<int>((DELAY_BETWEEN_THIEVES + 60.0f) * 60.0f);
    for (int frame = 0; frame < frames && !(thieves.CurrentThief() &&
                                            thieves.CurrentThief()->StateName() == "EscapingState");
         ++frame) {
        mart.Step();
    }
    ThiefBot* thief = thieves.CurrentThief();
    ASSERT_NE(thief, nullptr);
    ASSERT_EQ(thief->StateName(), "EscapingState");
    mart.Step();
    EXPECT_EQ(cameras.CurrentCamera()->Follow(), &thief->GetTransform());

    const engine::Vector3 grabbedAt = thief->GetTransform().Position();
    for (int frame = 0; frame < 600 && cameras.CurrentCamera()->Follow() != playerShot; ++frame) {
        mart.Step();
    }
    EXPECT_EQ(cameras.CurrentCamera()->Follow(), playerShot);
    mart.Step(60);
    EXPECT_GT((thief->GetTransform().Position() - grabbedAt).Magnitude(), 1.0f) << "it runs";
}

}  // namespace
