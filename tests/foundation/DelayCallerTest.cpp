/*
 * Checks the timing of DelayCaller, which permits a call once game time has moved more than its
 * delay past the last permitted call, its creation or a reset. World::Frame is what moves that
 * time.
 */
#include "foundation/DelayCaller.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

TEST(DelayCaller, PolledEveryFrameItAllowsAtMostOneCallPerDelayAndNoneOnItsFirstFrame) {
    World world;
    // Moves game time off zero, so the delay has to count from creation.
    for (int i = 0; i < 10; ++i) {
        world.Frame(FRAME);
    }
    const float created = Time::GameTime();
    DelayCaller delay(0.5f);
    EXPECT_FALSE(delay.Call());
    EXPECT_FALSE(delay.Call()) << "game time does not move within a frame";

    std::vector<float> permitted;
    for (int i = 0; i < 180; ++i) {
        world.Frame(FRAME);
        if (delay.Call()) {
            permitted.push_back(Time::GameTime());
        }
    }
    // 180 frames are 3 s. Each gap is under 0.5 s plus two frames, about 0.533 s, so at least five
    // calls fit.
    ASSERT_GE(permitted.size(), 5u);
    float previous = created;
    for (float at : permitted) {
        EXPECT_GT(at - previous, 0.5f);
        EXPECT_LT(at - previous, 0.5f + 2 * FRAME) << "a permitted call is not held back";
        previous = at;
    }
}

TEST(DelayCaller, ResetPutsTheNextPermittedCallAFullDelayAway) {
    World world;
    DelayCaller delay(0.5f);
    for (int i = 0; i < 24; ++i) {  // 0.4 s
        world.Frame(FRAME);
    }
    delay.ResetLastTime();
    for (int i = 0; i < 24; ++i) {  // 0.8 s: past the first delay, not past the reset
        world.Frame(FRAME);
        EXPECT_FALSE(delay.Call());
    }
    for (int i = 0; i < 8; ++i) {
        world.Frame(FRAME);
    }
    // 32 frames, about 0.533 s, have now passed since the reset.
    EXPECT_TRUE(delay.Call());
}

TEST(DelayCaller, StandsStillWhileGameTimeIsPaused) {
    World world;
    DelayCaller delay(0.1f);
    world.SetTimeScale(0.0);
    for (int i = 0; i < 60; ++i) {
        world.Frame(FRAME);
        EXPECT_FALSE(delay.Call());
    }
}

}  // namespace
