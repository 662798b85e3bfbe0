/*
 * Checks on which frames coroutines resume and what ends them. Behaviours declared here start
 * routines through StartCoroutine, which runs the body at once up to its first wait; each later
 * World::Frame call may then resume it. The tests observe this through recorded steps, flags and
 * the world's routine count. Time moves only through Frame, so a frame number in an expected step
 * follows exactly from the number of calls made before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Records which step of its routine ran on which frame.
class Runner : public Behaviour {
public:
    std::vector<std::string> steps;

    // Stamps the step with the current frame count, as in "begin@1", so one string comparison
    // checks both the order and the timing.
    void Record(const std::string& step) {
        steps.push_back(step + "@" + std::to_string(GetWorld().Clock().frameCount));
    }

    // Goes through each kind of wait in turn. Every wait is measured from the frame on which the
    // one before it ended, so a shift in an early step moves all the later stamps.
    Routine Timeline() {
        Record("begin");
        co_await NextFrame();
        Record("next frame");
        co_await WaitForSeconds(0.1);
        Record("0.1 s");
        co_await WaitForSecondsRealtime(0.05);
        Record("real 0.05 s");
        co_await Nested();
        Record("after nested");
    }

    Routine Nested() {
        Record("nested begin");
        co_await NextFrame();
        Record("nested end");
    }

    // Has no end of its own, so it stops only when something stops it from outside. A growing step
    // list therefore means that the routine is still alive.
    Routine Forever() {
        for (;;) {
            Record("tick");
            co_await NextFrame();
        }
    }
};

Runner* MakeRunner(World& world) {
    return world.CreateGameObject("Runner")->AddComponent<Runner>();
}

TEST(Routines, WaitsResumeOnTheFramesOfTheirTimeline) {
    World world;
    Runner* runner = MakeRunner(world);
    // This frame comes before the start so that "begin" is stamped 1. The loop below then runs
    // frames 2 to 21, well past the last expected step on frame 12.
    world.Frame(FRAME);  // frame 1
    runner->StartCoroutine(runner->Timeline());
    for (int i = 0; i < 20; ++i) {
        world.Frame(FRAME);
    }
    // 0.1 s from frame 2 (t = 2/60) is reached at t = 8/60; the real-time wait of 0.05 s
    // (3 frames) from frame 8 ends on frame 11; the nested routine starts at once.
    EXPECT_EQ(runner->steps,
              (std::vector<std::string>{"begin@1", "next frame@2", "0.1 s@8", "real 0.05 s@11",
                                        "nested begin@11", "nested end@12", "after nested@12"}));
}

// The 40 frames add up to about 0.67 s of real time, more than the 0.5 s both routines wait for.
// The finished real-time wait proves that enough frames ran, so the unfinished game wait is due to
// the time scale alone.
TEST(Routines, GameSecondsStallAtTimeScaleZeroButRealSecondsDoNot) {
    struct Waiter : Behaviour {
        bool gameDone = false;
        bool realDone = false;
        Routine Game() {
            co_await WaitForSeconds(0.5);
            gameDone = true;
        }
        Routine Real() {
            co_await WaitForSecondsRealtime(0.5);
            realDone = true;
        }
    };
    World world;
    auto* waiter = world.CreateGameObject("Waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Game());
    waiter->StartCoroutine(waiter->Real());
    world.SetTimeScale(0);
    for (int i = 0; i < 40; ++i) {
        world.Frame(FRAME);
    }
    EXPECT_TRUE(waiter->realDone);
    EXPECT_FALSE(waiter->gameDone);
}

// One way of interfering with a running routine. The flag tells whether steps must still be added
// once the object and the behaviour are both switched on again. GoogleTest finds PrintTo by its
// argument type and shows the name instead of the raw bytes.
struct StopCase {
    const char* name;
    void (*act)(GameObject&, Runner&);
    bool keepsRunning;
    friend void PrintTo(const StopCase& stopCase, std::ostream* out) { *out << stopCase.name; }
};

class RoutineStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(RoutineStopTest, RoutinesFollowTheirObjectNotTheBehaviourSwitch) {
    World world;
    Runner* runner = MakeRunner(world);
    runner->StartCoroutine(runner->Forever());
    world.Frame(FRAME);
    GetParam().act(runner->GetGameObject(), *runner);
    world.Frame(FRAME);
    // The baseline is taken one frame after the action, so a step made during that frame does not
    // count as survival.
    const std::size_t ticks = runner->steps.size();
    // Both switches go back on before the last two frames. A routine that was merely paused would
    // now continue and add steps, which the cases expecting false would catch.
    runner->GetGameObject().SetActive(true);
    runner->SetEnabled(true);
    world.Frame(FRAME);
    world.Frame(FRAME);
    EXPECT_EQ(runner->steps.size() > ticks, GetParam().keepsRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStopTest,
    testing::Values(StopCase{"DisablingTheBehaviour",
                             [](GameObject&, Runner& r) { r.SetEnabled(false); }, true},
                    StopCase{"DeactivatingTheObject",
                             [](GameObject& o, Runner&) { o.SetActive(false); }, false},
                    StopCase{"StopAllCoroutines",
                             [](GameObject&, Runner& r) { r.StopAllCoroutines(); }, false}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// The count is 1 right after the start because the routine is already suspended at its first wait.
// It is read again only after a frame has followed the Destroy call, and the runner pointer is not
// used after that call.
TEST(Routines, DestroyingTheObjectStopsItsRoutines) {
    World world;
    Runner* runner = MakeRunner(world);
    runner->StartCoroutine(runner->Forever());
    EXPECT_EQ(world.Routines().Count(), 1u);
    world.Destroy(&runner->GetGameObject());
    world.Frame(FRAME);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routines, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Routine Run() {
            GetGameObject().SetActive(false);
            ++after;  // still runs: the routine is only torn down when it suspends
            co_await NextFrame();
            ++after;
        }
    };
    World world;
    auto* stopper = world.CreateGameObject("Stopper")->AddComponent<SelfStopper>();
    stopper->StartCoroutine(stopper->Run());
    // These two frames would resume the routine if it had survived its first wait, and the counter
    // would then read 2.
    world.Frame(FRAME);
    world.Frame(FRAME);
    EXPECT_EQ(stopper->after, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// On an active object the part before the first wait runs within StartCoroutine. Here the result
// tests false and the step list stays empty, so not even that part ran.
TEST(Routines, StartOnAnInactiveObjectRunsNothing) {
    World world;
    Runner* runner = MakeRunner(world);
    runner->GetGameObject().SetActive(false);
    EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
    EXPECT_TRUE(runner->steps.empty());
}

TEST(Routines, ExceptionEndsOnlyThatRoutine) {
    struct Thrower : Behaviour {
        Routine Fail() {
            // Waiting first moves the throw out of StartCoroutine and into a later frame, where
            // World::Frame has to contain it. An exception that escaped from there would fail the
            // test.
            co_await NextFrame();
            throw std::runtime_error("shelf missing");
        }
    };
    World world;
    auto* thrower = world.CreateGameObject("Thrower")->AddComponent<Thrower>();
    Runner* runner = MakeRunner(world);
    thrower->StartCoroutine(thrower->Fail());
    runner->StartCoroutine(runner->Forever());
    world.Frame(FRAME);
    world.Frame(FRAME);
    // The one routine left is the runner's endless one, started after the routine that throws.
    EXPECT_EQ(world.Routines().Count(), 1u);
}

}  // namespace
