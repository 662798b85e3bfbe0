/*
 * Runs the small looping UI animations one at a time and compares scale, height, angle or alpha
 * with the values their timelines give at chosen moments. A widget is built inactive, has its
 * fields set and is then activated, which starts the animations that play on enable. Many readings
 * are taken a frame or two after the nominal moment, because a tween starts moving a frame after
 * it is made. Tests that freeze the static time scale put it back themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimSceneFixture.h"
#include "platform/core/Quaternion.h"
#include "platform/render/PrimitiveModel.h"
#include "ui/anim/BGLoop.h"
#include "ui/anim/BouncingAnim.h"
#include "ui/anim/ClockWiseAnimation.h"
#include "ui/anim/FadingSpriteRenderer.h"
#include "ui/anim/NotificationAnim.h"
#include "ui/anim/RotateAnim.h"
#include "ui/anim/ScaleAnim.h"
#include "ui/anim/UpDownAnimation.h"

using NimloExtension::UI::FadingSpriteRenderer;
using NimloExtension::UI::Animation::ClockWiseAnimation;
using NimloExtension::UI::Animation::RotateAnim;
using NimloExtension::UI::Animation::ScaleAnim;

namespace {

class WidgetAnim : public AnimScene {};

TEST_F(WidgetAnim, BouncingWithTheDefaultsSoftensEachBounceThenRests) {
    engine::GameObject& widget = MakeWidget();
    Add<BouncingAnim>(widget);
    widget.SetActive(true);
    // Each step eases out, so it ends where the scale turns.
    struct Turn {
        double at;
        float x;
        float y;
    };
    std::vector<Turn> turns;
    float previous = ScaleX(widget);
    float previousY = ScaleY(widget);
    float direction = 0.0f;
    while (elapsed < 0.5) {
        RunFor(STEP);
        const float x = ScaleX(widget);
        // The sign of the change since the last frame. Zero means no movement, and such frames
        // leave `direction` alone so a pause is not taken for a turn.
        const float now = x > previous ? 1.0f : x < previous ? -1.0f : 0.0f;
        // A reversal shows one frame late, so the extreme recorded is the previous frame's time
        // and scale.
        if (now != 0.0f && direction != 0.0f && now != direction) {
            turns.push_back({elapsed - STEP, previous, previousY});
        }
        if (now != 0.0f) {
            direction = now;
        }
        previous = x;
        previousY = ScaleY(widget);
    }
    // Each step has two thirds of the length and swing of the one before: 0.2 s, 0.1333 s, 0.0889
    // s, 0.0593 s, with x at 1 + 0.5, 1 - 0.3333, 1 + 0.2222, 1 - 0.1481. Times add up, so 0.2 +
    // 0.1333 = 0.3333. y mirrors x, and the two sum to 2.
    const std::vector<Turn> expected = {
        {0.2, 1.5f, 0.5f},
        {0.3333, 0.6667f, 1.3333f},
        {0.4222, 1.2222f, 0.7778f},
        {0.4815, 0.8519f, 1.1481f},
    };
    ASSERT_EQ(turns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].at);
        EXPECT_NEAR(turns[i].at, expected[i].at, 0.002);
        EXPECT_NEAR(turns[i].x, expected[i].x, 0.001f);
        EXPECT_NEAR(turns[i].y, expected[i].y, 0.001f);
    }
    // The fifth step takes 0.0395 s, and 0.4815 + 0.0395 = 0.5210.
    RunUntil(0.5210);
    EXPECT_NEAR(ScaleX(widget), 1.0f, 1e-4f) << "back to rest after a last, shortest step";
    EXPECT_NEAR(ScaleY(widget), 1.0f, 1e-4f);
    // The rest runs from about 0.521 to 2.521, so 2.5 is still inside it and 2.6 is about 0.08 s
    // into the next squash.
    RunUntil(2.5);
    EXPECT_FLOAT_EQ(ScaleX(widget), 1.0f) << "2 s of rest";
    RunUntil(2.6);
    EXPECT_GT(ScaleX(widget), 1.1f) << "and bouncing again";
}

TEST_F(WidgetAnim, BouncingStartsOnlyOnTheFirstEnableUntilSetUpAgain) {
    engine::GameObject& widget = MakeWidget();
    BouncingAnim& bounce = Add<BouncingAnim>(widget);
    SetField(bounce, "Loop", false);
    widget.SetActive(true);
    RunUntil(3.0);
    EXPECT_FALSE(bounce.IsPlaying()) << "without Loop it plays once";
    // Enabling the object again does not replay the animation; only after `AutoSetUp` does the
    // next enable start it.
    widget.SetActive(false);
    widget.SetActive(true);
    EXPECT_FALSE(bounce.IsPlaying());
    bounce.AutoSetUp();
    widget.SetActive(false);
    widget.SetActive(true);
    EXPECT_TRUE(bounce.IsPlaying()) << "set up again, looping as the defaults say";
    bounce.StopAnim();
    EXPECT_FALSE(bounce.IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(widget), 1.0f);
}

TEST_F(WidgetAnim, ScalePulsesOutAndBackOnUnscaledTime) {
    engine::GameObject& widget = MakeWidget();
    ScaleAnim& pulse = Add<ScaleAnim>(widget);
    SetField(pulse, "targetScale", engine::Vector3(1.2f, 1.2f, 1.0f));
    // With game time frozen, the pulse moves only if it reads unscaled time.
    engine::Time::SetTimeScale(0.0f);
    widget.SetActive(true);
    // Growing takes 0.7 s and shrinking 0.4 s, a period of 1.1 s; the next peak is therefore at
    // 0.7 + 1.1 = 1.8.
    RunUntil(0.7 + STEP);
    EXPECT_NEAR(ScaleX(widget), 1.2f, 0.001f);
    RunUntil(1.1 + STEP);
    EXPECT_NEAR(ScaleX(widget), 1.0f, 0.001f);
    RunUntil(1.8 + STEP);
    EXPECT_NEAR(ScaleX(widget), 1.2f, 0.001f) << "for ever";
    engine::Time::SetTimeScale(1.0f);
    pulse.StopAnim();
    EXPECT_FLOAT_EQ(ScaleX(widget), 1.0f);
    // Runs on after the stop to show that no leftover tween moves the scale again.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(ScaleX(widget), 1.0f);
}

TEST_F(WidgetAnim, NotificationRisesUnsquashingAndSinksBack) {
    engine::GameObject& widget = MakeWidget();
    NotificationAnim& badge = Add<NotificationAnim>(widget);
    SetField(badge, "autoPlay", true);
    widget.GetTransform().SetLocalPosition({0, 100, 0});
    widget.SetActive(true);
    // Checked before any frame runs: activation itself applies the squashed starting scale, twice
    // as wide.
    EXPECT_FLOAT_EQ(ScaleX(widget), 2.0f);
    RunUntil(0.5);
    // In the first half second the badge rises 10 and reaches its normal scale; by 1.0 it is back
    // down and squashed to half height.
    EXPECT_NEAR(Height(widget), 110.0f, 0.01f);
    EXPECT_NEAR(ScaleX(widget), 1.0f, 0.001f);
    RunUntil(1.0);
    EXPECT_NEAR(Height(widget), 100.0f, 0.01f);
    EXPECT_NEAR(ScaleY(widget), 0.5f, 0.001f);
    // Stops at 1.2, partway through the next rise, so both height and scale have to be put back by
    // `StopEffect`.
    RunUntil(1.2);
    badge.StopEffect();
    EXPECT_FLOAT_EQ(Height(widget), 100.0f);
    EXPECT_FLOAT_EQ(ScaleY(widget), 1.0f) << "at rest with the target scale";
}

TEST_F(WidgetAnim, UpDownBobsAboutItsStart) {
    engine::GameObject& widget = MakeWidget();
    Add<UpDownAnimation>(widget);
    widget.SetActive(true);
    RunFor(STEP);
    // The widget is at the upper end after a single frame, so the bob does not climb there
    // gradually from 0.
    EXPECT_NEAR(Height(widget), 0.1f, 1e-4f);
    // A sweep from one end to the other takes 1 s, making the full period 2 s.
    RunUntil(1.0 + 2 * STEP);
    EXPECT_NEAR(Height(widget), -0.1f, 1e-4f);
    RunUntil(2.0 + 2 * STEP);
    EXPECT_NEAR(Height(widget), 0.1f, 1e-4f);
}

TEST_F(WidgetAnim, RotateTurnsOnceEveryFiveSecondsWithoutJumping) {
    engine::GameObject& widget = MakeWidget();
    Add<RotateAnim>(widget);
    widget.SetActive(true);
    // 360 degrees in 5 s is 72 degrees a second: 1.25 s gives 90, and 6.25 s gives 450, which is
    // 90 again.
    const std::vector<std::pair<double, float>> moments = {
        {1.25, 90.0f}, {2.5, 180.0f}, {5.0, 0.0f}, {6.25, 90.0f}};
    for (const auto& [at, degrees] : moments) {
        SCOPED_TRACE(at);
        RunUntil(at + STEP);
        // The angle between rotations is compared, so 0 and 360 count as equal. The extra 1 ms
        // frame adds at most 0.072 degrees, within the 0.2 allowed.
        EXPECT_LT(engine::Quaternion::Angle(widget.GetTransform().Rotation(),
                                            engine::Quaternion::Euler(0, 0, degrees)),
                  0.2f);
    }
}

TEST_F(WidgetAnim, ClockSwingsBetweenItsEndsAndRestartsOnEnable) {
    engine::GameObject& widget = MakeWidget();
    ClockWiseAnimation& clock = Add<ClockWiseAnimation>(widget);
    widget.SetActive(true);
    EXPECT_NEAR(AngleZ(widget), 89.0f, 0.01f);
    // A turn of 89 degrees has a quaternion z of sin(44.5°), about 0.70, which the table in the
    // next test places in band 2; -89 degrees gives -0.70, band 5.
    EXPECT_EQ(clock.GetMultiplyByAngle(), 2);
    RunUntil(0.5);
    EXPECT_NEAR(AngleZ(widget), -89.0f, 0.01f);
    EXPECT_EQ(clock.GetMultiplyByAngle(), 5);
    // One swing takes 0.5 s, so 0.75 is halfway through the way back.
    RunUntil(0.75);
    EXPECT_NEAR(AngleZ(widget), 0.0f, 1.0f) << "swinging back through the middle";
    // Disabled while near the middle; the 89 read after enabling shows that the swing starts over
    // and does not resume.
    widget.SetActive(false);
    widget.SetActive(true);
    EXPECT_NEAR(AngleZ(widget), 89.0f, 0.01f) << "afresh at +89";
    RunFor(0.5 + STEP);
    EXPECT_NEAR(AngleZ(widget), -89.0f, 0.01f);
    clock.StopClock();
    EXPECT_FALSE(clock.IsPlaying());
}

TEST(ClockWiseMultiplier, EveryRotationFallsInExactlyOneBand) {
    struct Case {
        float q;
        int multiply;
    };
    // The pairs straddle each boundary. -0.6 itself belongs to 5 and -0.2 itself to 3, while just
    // above -0.6 and just below -0.2 give 4. On the positive side 0.4444 is still 3 and 0.44444445
    // is already 2.
    const std::vector<Case> cases = {
        {-1.0f, 5}, {-0.6f, 5}, {-0.5999f, 4}, {-0.2111f, 4},    {-0.2001f, 4},
        {-0.2f, 3}, {0.0f, 3},  {0.4444f, 3},  {0.44444445f, 2}, {1.0f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockWiseAnimation::MultiplyForRotationZ(c.q), c.multiply) << "q = " << c.q;
    }
}

TEST_F(WidgetAnim, BackgroundScrollsOneHeightAndStartsOver) {
    engine::GameObject& strip = MakeWidget();
    strip.GetComponent<engine::RectTransform>()->SetSizeDelta({720, 400});
    BGLoop& loop = Add<BGLoop>(strip);
    // A strip 400 high covered in 2 s moves 200 a second, which gives -200 after 1 s.
    SetField(loop, "timeMove", 2.0f);
    strip.SetActive(true);
    auto y = [&] { return strip.GetComponent<engine::RectTransform>()->AnchoredPosition().y; };
    RunUntil(1.0 + STEP);
    EXPECT_NEAR(y(), -200.0f, 0.5f);
    RunUntil(2.5 + STEP);
    // At 2.5 s the second pass is 0.5 s old, so y is -100; without the wrap it would be -500.
    EXPECT_NEAR(y(), -100.0f, 0.5f) << "from the start again";
}

TEST_F(WidgetAnim, FadingModelBreathesItsPartsAlphaAndStopsFull) {
    engine::GameObject& marker = MakeWidget("Marker");
    auto* model = marker.AddComponent<engine::PrimitiveModel>();
    engine::PrimitivePart part;
    part.color = engine::Color(1, 0, 0, 1);
    // Two parts are used so that reading index 1 shows the fade reaching beyond the first part.
    model->SetParts({part, part});
    FadingSpriteRenderer& fading = Add<FadingSpriteRenderer>(marker);
    // With automatic play off, the rounds counted below start with `PlayEffect` and not with
    // activation.
    SetField(fading, "isAutoPlay", false);
    marker.SetActive(true);
    fading.PlayEffect(2);
    // Starting sets the alpha to 0.5 at once, before a frame has run.
    EXPECT_FLOAT_EQ(fading.Alpha(), 0.5f);
    RunUntil(1.0 + STEP);
    EXPECT_NEAR(model->Parts()[1].color.a, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(model->Parts()[1].color.r, 1.0f) << "only the alpha changes";
    RunUntil(2.0 + STEP);
    EXPECT_NEAR(fading.Alpha(), 0.5f, 1e-3f);
    // One round, 0.5 up to 1 and back, takes 2 s; two rounds end at about 4 s, so 4.5 leaves some
    // margin.
    RunUntil(4.5);
    EXPECT_FALSE(fading.IsPlaying()) << "two rounds and done";
    // No frame runs between start and stop, so `StopEffect` itself must restore the full alpha on
    // the model's parts.
    fading.PlayEffect(-1);
    fading.StopEffect();
    EXPECT_FLOAT_EQ(model->Parts()[0].color.a, 1.0f);
}

}  // namespace
