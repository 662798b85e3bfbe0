/*
 * Steps a jumping, shaking widget in 1 ms frames and checks its timeline, its restart and the
 * lifetime of the routine behind it. `Wake` prepares and activates the widget, `PlayEffect` starts
 * a cycle by hand, and squash peaks mark when each cycle begins. Comparing the world's routine
 * count with an idle baseline shows whether a cycle was replaced, refused or ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AnimSceneFixture.h"
#include "foundation/AutoInstantiateSingleton.h"
#include "platform/core/RoutineScheduler.h"
#include "ui/anim/JumpAndShakeAnim.h"

using NimloExtension::UI::JumpAndShakeAnim;

namespace {

class JumpAndShake : public AnimScene {
protected:
    engine::GameObject& widget = MakeWidget();
    JumpAndShakeAnim& anim = Add<JumpAndShakeAnim>(widget);

    // The field and position are set before activation, so the animation wakes with them. A height
    // of 40 is the ground that the tests expect the widget to return to.
    void Wake(bool autoPlay) {
        SetField(anim, "autoPlay", autoPlay);
        widget.GetTransform().SetLocalPosition({5, 40, 0});
        widget.SetActive(true);
    }

    std::size_t Routines() { return world.Routines().Count(); }

    // The moments (seconds since the scene began) at which the squash before a jump peaks.
    std::vector<double> SquashPeaks(double until) {
        // Counts rising edges: the x scale must pass 1.999, just short of the full 2, having been
        // below it a frame earlier. A peak lasting several frames is recorded once.
        std::vector<double> peaks;
        bool squashed = false;
        while (elapsed < until) {
            RunFor(STEP);
            const bool now = ScaleX(widget) > 1.999f;
            if (now && !squashed) {
                peaks.push_back(elapsed);
            }
            squashed = now;
        }
        return peaks;
    }
};

TEST_F(JumpAndShake, OneCycleSquashesJumpsShakesLandsAndRestsForTheWholeTimeline) {
    Wake(true);
    std::vector<float> heights;
    std::vector<float> angles;
    std::vector<double> peaks;
    bool squashed = false;
    // Seven seconds holds exactly two peaks. With cycles of about 3.414 s they fall near 0.2 and
    // 3.6, and a third would come just after 7.0.
    while (elapsed < 7.0) {
        RunFor(STEP);
        heights.push_back(Height(widget));
        angles.push_back(AngleZ(widget));
        const bool now = ScaleX(widget) > 1.999f;
        if (now && !squashed) {
            peaks.push_back(elapsed);
        }
        squashed = now;
        if (elapsed > 0.45 && elapsed < 0.46) {
            EXPECT_NEAR(Height(widget), 55.0f, 0.01f) << "15 up at the top of the jump";
            EXPECT_NEAR(ScaleX(widget), 1.0f, 0.01f) << "back to rest scale on the way up";
        }
        // This window lies after the landing and before the second squash, so height and scale
        // must both be at rest throughout.
        if (elapsed > 1.6 && elapsed < 3.3) {
            EXPECT_FLOAT_EQ(Height(widget), 40.0f) << "resting on the ground";
            EXPECT_FLOAT_EQ(ScaleX(widget), 1.0f);
        }
    }
    ASSERT_EQ(peaks.size(), 2u);
    // A tween made in a routine moves from the next frame on, so every step adds a frame to
    // the waits: fourteen 1 ms frames a cycle here.
    EXPECT_NEAR(peaks[0], 0.2, 0.005) << "the squash takes 0.2 s after a frame";
    EXPECT_NEAR(peaks[1] - peaks[0], 3.4, 0.02) << "a cycle lasts 3.4 s plus its frames";
    EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 55.0f, 0.01f);
    EXPECT_NEAR(*std::min_element(angles.begin(), angles.end()), -15.0f, 0.05f);
    EXPECT_NEAR(*std::max_element(angles.begin(), angles.end()), 15.0f, 0.05f);
}

TEST_F(JumpAndShake, PlayingAgainMidCycleLeavesOneCycleRestartedAtRest) {
    Wake(false);
    // The baseline is taken after waking, so any routines already running are not mistaken for a
    // cycle.
    const std::size_t idle = Routines();
    anim.PlayEffect();
    RunUntil(0.5);
    ASSERT_GT(Height(widget), 41.0f) << "in the air";
    anim.PlayEffect();
    // A count of idle + 1 shows that the second call replaced the running cycle. No frame has run
    // since, so the reset to height 40 and scale 1 happens inside `PlayEffect`.
    EXPECT_EQ(Routines(), idle + 1) << "one cycle runs";
    EXPECT_FLOAT_EQ(Height(widget), 40.0f);
    EXPECT_FLOAT_EQ(ScaleX(widget), 1.0f);
    const std::vector<double> peaks = SquashPeaks(1.0);
    ASSERT_EQ(peaks.size(), 1u);
    // Restarted at 0.5, the cycle reaches its squash 0.2 s later, at 0.7.
    EXPECT_NEAR(peaks[0], 0.7, 0.01) << "from the first step again";
}

TEST_F(JumpAndShake, KeepsCyclingWhileItsObjectIsOffAndEndsWithIt) {
    Wake(false);
    const std::size_t idle = Routines();
    anim.PlayEffect();
    // Switched off before the first frame, so both peaks, near 0.2 and 3.6, occur while the object
    // is inactive.
    widget.SetActive(false);
    const std::vector<double> peaks = SquashPeaks(4.0);
    EXPECT_EQ(peaks.size(), 2u) << "the cycle runs on the kit's manager, not on the widget";
    EXPECT_TRUE(anim.IsPlaying());
    world.Destroy(&widget);
    RunFor(0.1);
    EXPECT_EQ(Routines(), idle);
    // Runs for longer than a whole cycle after the widget is gone, so a step left behind would
    // have time to touch the destroyed object.
    RunFor(4.0);
}

TEST_F(JumpAndShake, AWidgetNeverActiveStaysStillAndCanBeDestroyed) {
    const std::size_t idle = Routines();
    anim.PlayEffect();
    EXPECT_EQ(Routines(), idle) << "no cycle that its OnDestroy would never end";
    world.Destroy(&widget);
    RunFor(0.5);
}

TEST_F(JumpAndShake, KeepsMovingWhileTheGameIsPaused) {
    Wake(false);
    engine::Time::SetTimeScale(0.0f);
    anim.PlayEffect();
    const std::vector<double> peaks = SquashPeaks(0.5);
    // The time scale is static and shared with later tests, so it is put back before the check.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(peaks.size(), 1u);
}

}  // namespace
