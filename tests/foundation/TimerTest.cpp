/*
 * Drives a Timer through simulated frames and checks the text it shows and when its finish
 * callback runs. The countdown writes to the Text on the same object, and each test moves time
 * forward with RunUntil, whose argument counts from the start of the fixture and not from the last
 * call. Checks sit just before and just after a whole second, so a tick that comes early or late
 * is caught.
 */
#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ReflectedField.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct TimerFixture : testing::Test {
    World world;
    GameObject* screen = world.CreateGameObject("TimerScreen");
    Text* text = screen->AddComponent<Text>();
    Timer* timer = screen->AddComponent<Timer>();
    int finished = 0;
    double clock = 0;

    void SetUp() override { SetReflectedField(*timer, "type", TimerType::second); }

    // Real seconds since the fixture started, frame by frame.
    void RunUntil(double seconds) {
        // The half frame absorbs the rounding error of the summed clock, so it stops at the frame
        // nearest to the asked time. For 0.95 that is 57 frames, whichever way the sum rounds.
        while (clock + FRAME / 2 < seconds) {
            world.Frame(FRAME);
            clock += FRAME;
        }
    }
    std::function<void()> CountFinish() {
        // The callback captures the fixture, so it may only be called while the fixture lives.
        return [this] { ++finished; };
    }
};

TEST_F(TimerFixture, ShowsEachSecondAndFinishesOneSecondAfterShowingOne) {
    timer->CountDown(3, CountFinish());
    EXPECT_EQ(text->GetText(), "3") << "the text comes from the timer's own object";
    RunUntil(0.95);
    EXPECT_EQ(text->GetText(), "3");
    RunUntil(1.05);
    EXPECT_EQ(text->GetText(), "2");
    // The counter is already one below the number on screen: it is lowered when a second is shown,
    // not when that second is over.
    EXPECT_EQ(timer->CurrentSecond(), 1);
    RunUntil(2.95);
    EXPECT_EQ(text->GetText(), "1");
    EXPECT_EQ(finished, 0);
    RunUntil(3.05);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(text->GetText(), "1") << "the end writes no text of its own";
    RunUntil(6.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerFixture, RestartingNeverCallsTheEarlierFinish) {
    int first = 0;
    timer->CountDown(2, [&] { ++first; });
    RunUntil(1.5);
    timer->CountDown(2, CountFinish());
    EXPECT_EQ(text->GetText(), "2");
    // The restart at 1.5 begins a full two seconds, so the end is due at 3.5. The first countdown
    // would have ended at 2.0.
    RunUntil(3.45);
    EXPECT_EQ(finished, 0);
    RunUntil(3.55);
    EXPECT_EQ(finished, 1);
    RunUntil(8.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerFixture, ZeroFinishesInsideTheCallAndAFinishMayStartTheNextCountdown) {
    // With zero seconds the callback runs before CountDown returns, so the outer call must not
    // overwrite the state that the inner countdown has just set up.
    timer->CountDown(0, [this] { timer->CountDown(2, CountFinish()); });
    EXPECT_EQ(text->GetText(), "2");
    // The countdown started by the finish is the one a stop has to end.
    timer->StopCountDown(true);
    RunUntil(5.0);
    EXPECT_EQ(finished, 0);
}

TEST_F(TimerFixture, PauseHoldsTheCountUntilContinued) {
    timer->CountDown(3, CountFinish());
    RunUntil(0.5);
    timer->StopCountDown(false);
    RunUntil(4.0);
    EXPECT_EQ(text->GetText(), "3");
    EXPECT_EQ(timer->CurrentSecond(), 2);
    // The pause at 0.5 left 2 in the counter, and this makes it 3. Counting resumes at 4.0 with
    // three full seconds, so the finish is due at 7.0.
    timer->AddSecond(1);
    timer->ContinueCountDown();
    RunUntil(4.05);
    EXPECT_EQ(text->GetText(), "3") << "the added second shows at the next tick";
    RunUntil(6.95);
    EXPECT_EQ(finished, 0);
    RunUntil(7.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerFixture, KeepsCountingWhileHiddenAndEndsQuietlyWhenStoppedOrDestroyed) {
    timer->CountDown(2, CountFinish());
    screen->SetActive(false);
    RunUntil(2.1);
    EXPECT_EQ(finished, 1) << "the countdown runs on the kit's manager, not on the screen";

    screen->SetActive(true);
    timer->CountDown(2, CountFinish());
    timer->StopCountDown(true);
    RunUntil(5.0);
    EXPECT_EQ(finished, 1);

    timer->CountDown(2, CountFinish());
    // The callback is still pending here; the count staying at 1 shows that destroying the object
    // drops it.
    world.Destroy(screen);
    RunUntil(8.0);
    EXPECT_EQ(finished, 1);
}

}  // namespace
