/*
 * Checks the rules tweens share whatever they move: how they are killed, which clock they follow,
 * when start values are read, how loops end, and what happens when a target vanishes or a callback
 * throws. Tests make tweens through the shortcuts or through Value, attach the counters of Calls
 * where callbacks matter, and advance the fixture's world a known number of frames. At 60 frames a
 * second, 0.25 s is 15 frames and 0.5 s is 30. Which side of a frame boundary something happens on
 * is often the point of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WidgetShortcuts.h"

using namespace engine;

namespace {

// Callback counters for one tween.
struct Calls {
    int starts = 0;
    int updates = 0;
    int steps = 0;
    int completes = 0;
    int kills = 0;

    // The callbacks hold a pointer to this object, so it must outlive the tween and stay where it
    // is. A copy is a snapshot that no longer counts. Works for any handle type whose setters
    // return a reference to chain on.
    template <class Handle>
    Handle& Watch(Handle& tween) {
        return tween.OnStart([this] { ++starts; })
            .OnUpdate([this] { ++updates; })
            .OnStepComplete([this] { ++steps; })
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; });
    }
};

// A float the tests tween through the generic getter/setter form.
struct Value {
    float value = 0;
    // Getter and setter both go through this object, so it must stay in place while the tween
    // runs.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

// Offers an alpha pair and no colour, which is all DOFade uses on this component.
class FakeImage : public Component {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

private:
    float alpha = 1;
};

class TweenKill : public TweenFixture {};
class TweenTime : public TweenFixture {};
class TweenSafeMode : public TweenFixture {};
class TweenLoops : public TweenFixture {};
class TweenIds : public TweenFixture {};

TEST_F(TweenKill, KilledTweenFiresOnKillButNeverOnComplete) {
    Transform& moved = MakeTransform();
    Calls calls;
    Tween move = DOMove(moved, {10, 0, 0}, 1);
    calls.Watch(move);
    Frames(30);
    const float reached = moved.Position().x;
    move.Kill();
    EXPECT_EQ(calls.kills, 1) << "a kill outside the tween loop takes effect at once";
    EXPECT_FALSE(move.IsActive());
    // Runs past the frame where the move would have ended, so a tween still alive would show up as
    // a completion or a changed position.
    Frames(60);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(calls.kills, 1);
    EXPECT_EQ(moved.Position().x, reached);
}

TEST_F(TweenKill, KillFromATweenCallbackTakesEffectWhenTheLoopEnds) {
    Transform& moved = MakeTransform();
    int kills = 0;
    // Starts at -1 so that the later 0 proves the delayed call ran and saw no kill yet.
    int killsSeenByKiller = -1;
    Tween victim = DOMove(moved, {10, 0, 0}, 1).OnKill([&] { ++kills; });
    Tweens::DelayedCall(0.25f, [&] {
        victim.Kill();
        killsSeenByKiller = kills;
    });
    // The call fires on frame 15. Its kill is held back while tweens are being updated and carried
    // out before that same frame returns, hence 0 inside the callback and 1 here.
    Frames(15);
    EXPECT_EQ(killsSeenByKiller, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEndAndFiresUpdateAndComplete) {
    Transform& moved = MakeTransform();
    Calls calls;
    Tween move = DOMove(moved, {3, 0, 0}, 0.5f).SetLoops(2);
    calls.Watch(move);
    Frames(40);  // into the second loop
    // A copy of the counters at this moment; the tween goes on counting in the original.
    const Calls before = calls;
    move.Kill(true);
    EXPECT_EQ(moved.Position(), Vector3(3, 0, 0));
    EXPECT_EQ(calls.updates, before.updates + 1);
    EXPECT_EQ(calls.steps, before.steps) << "completing is not a step";
    EXPECT_EQ(calls.completes, 1);
    EXPECT_EQ(calls.kills, 1);

    Transform& spun = MakeTransform();
    Calls forever;
    Tween endless = DOMove(spun, {3, 0, 0}, 0.5f).SetLoops(-1);
    forever.Watch(endless);
    Frames(10);
    const Vector3 midway = spun.Position();
    // With no last cycle to jump to, the request to complete is dropped and the tween is killed
    // where it stands.
    endless.Kill(true);
    EXPECT_EQ(forever.completes, 0) << "an infinite tween has no end to jump to";
    EXPECT_EQ(forever.kills, 1);
    EXPECT_EQ(spun.Position(), midway);
}

TEST_F(TweenTime, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStall) {
    Transform& scaled = MakeTransform();
    Transform& unscaled = MakeTransform();
    world.SetTimeScale(0);
    DOMove(scaled, {1, 0, 0}, 0.5f);
    DOMove(unscaled, {1, 0, 0}, 0.5f).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(scaled.Position(), Vector3::Zero());
    EXPECT_EQ(unscaled.Position(), Vector3(1, 0, 0));
    world.SetTimeScale(1);
    // Exactly the full duration again: the scaled move gained no time while the scale was zero, so
    // it needs all 30 frames now.
    Frames(30);
    EXPECT_EQ(scaled.Position(), Vector3(1, 0, 0));
}

TEST_F(TweenTime, StartValuesAreReadWhenTheDelayEnds) {
    Transform& moved = MakeTransform();
    DOMove(moved, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    moved.SetPosition({4, 0, 0});  // moved by someone else while the tween waits
    // Completes the 30 frames of delay. The move then reads its start as 4, and half of the
    // remaining 6 units gives 7.
    Frames(15);
    EXPECT_EQ(moved.Position(), Vector3(4, 0, 0));
    Frames(30);  // half of the move: from 4, not from 0
    EXPECT_NEAR(moved.Position().x, 7.0f, 1e-4f);
}

TEST_F(TweenTime, TweensMadeInsideTheTweenLoopFirstMoveNextFrame) {
    Transform& early = MakeTransform();
    Transform& late = MakeTransform();
    DOMove(early, {1, 0, 0}, 1).SetEase(Ease::Linear);
    Tween made;
    Tweens::DelayedCall(
        0.1f,
        [&] {
            // Runs on the sixth frame, inside the tween update. The new move stays at 0 for that
            // frame and takes its first step of 1/60 on the seventh.
            made = DOMove(late, {1, 0, 0}, 1).SetEase(Ease::Linear);
        },
        false);
    Frames(1);
    EXPECT_NEAR(early.Position().x, FRAME, 1e-6) << "made before the frame: moves on it";
    Frames(5);
    ASSERT_TRUE(made.IsActive());
    EXPECT_EQ(late.Position().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(late.Position().x, FRAME, 1e-6);
}

TEST_F(TweenTime, DelayedCallFiresDuringTimeScaleZeroByDefault) {
    world.SetTimeScale(0);
    int unscaledCalls = 0;
    int scaledCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++unscaledCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    // One frame short of 0.5 s, to show that the call comes on frame 30 and not before. The 60
    // frames further on show that it does not repeat.
    Frames(29);
    EXPECT_EQ(unscaledCalls, 0);
    Frames(1);
    EXPECT_EQ(unscaledCalls, 1);
    Frames(60);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
}

TEST_F(TweenSafeMode, DestroyedTargetStopsTheTweenSilently) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
    };
    const std::vector<Case> cases = {
        {"move half-way",
         [](Transform& t) {
             return DOMove(t, {5, 0, 0}, 0.5f);
         }},
        {"jump sequence",
         [](Transform& t) {
             return Tween(DOJump(t, {5, 0, 0}, 2, 1, 0.5f));
         }},
        {"scale still in its delay",
         [](Transform& t) { return DOScale(t, 2.0f, 0.5f).SetDelay(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Transform& target = MakeTransform();
        Calls calls;
        Tween tween = c.make(target);
        calls.Watch(tween);
        Frames(10);
        world.Destroy(&target.GetGameObject());
        Frames(60);
        EXPECT_EQ(calls.completes, 0);
        EXPECT_EQ(calls.kills, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    }
}

TEST_F(TweenSafeMode, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    Value counter;
    int completes = 0;
    // The exception comes from a callback, so it must not stop the value: it still reaches 1 and
    // completes, while each of the 15 updates logs an error.
    counter.To(1, 0.25f)
        .OnUpdate([] { throw std::runtime_error("shelf missing"); })
        .OnComplete([&] { ++completes; });
    Frames(20);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(counter.value, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 15) << "one per update, 15 updates in 0.25 s";
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.front().second.find("OnUpdate"), std::string::npos);
    EXPECT_NE(log.lines.front().second.find("shelf missing"), std::string::npos);
}

TEST_F(TweenLoops, EachLoopTypeEndsWhereItsCyclesLeadIt) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        float end;
    };
    // An even number of yoyo cycles ends at the start, an odd number at the end. Incremental
    // shifts each cycle by the change so far: 0 to 1, 1 to 2, 2 to 3.
    const std::vector<Case> cases = {
        {"restart ends at the end", LoopType::Restart, 3, 1},
        {"yoyo of two ends at the start", LoopType::Yoyo, 2, 0},
        {"yoyo of three ends at the end", LoopType::Yoyo, 3, 1},
        {"incremental adds the change each loop", LoopType::Incremental, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value counter;
        Calls calls;
        Tween tween = counter.To(1, 0.25f).SetLoops(c.loops, c.type);
        calls.Watch(tween);
        Frames(60);
        EXPECT_EQ(counter.value, c.end);
        // The last cycle counts as a step too, besides firing the completion.
        EXPECT_EQ(calls.steps, c.loops);
        EXPECT_EQ(calls.completes, 1);
    }
}

TEST_F(TweenLoops, YoyoRunsBackThroughTheMirroredEase) {
    Value counter;
    counter.To(1, 0.25f).SetLoops(2, LoopType::Yoyo);  // OutQuad
    Frames(6);                                         // 0.1 s into the way out
    const float out = counter.value;
    // Frame 24 is 9 frames into the way back, 6 from its end, matching frame 6 on the way out.
    // OutQuad(0.4) is 0.64 both times; easing the way back afresh would give 1 - 0.84 = 0.16.
    Frames(18);  // 0.15 s into the way back: 0.1 s from its end
    EXPECT_NEAR(counter.value, out, 1e-5f);
}

TEST_F(TweenLoops, InfiniteLoopsStepForeverAndNeverComplete) {
    Value counter;
    Calls calls;
    Tween tween = counter.To(1, 0.25f).SetLoops(-1);
    calls.Watch(tween);
    // Four cycles take 60 frames; the extra one puts the tween clearly inside the fifth.
    Frames(61);
    EXPECT_EQ(calls.steps, 4);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenIds, KillByIdOrTargetTakesOnlyThatIdOrThatVeryObject) {
    Transform& moved = MakeTransform();
    auto* image = moved.GetGameObject().AddComponent<FakeImage>();
    Value counter;
    Tween move = DOMove(moved, {1, 0, 0}, 1).SetId(7);
    Tween scale = DOScale(moved, 2.0f, 1);
    Tween fade = DOFade(*image, 0, 1);
    Tween count = counter.To(1, 1).SetId("counter");
    EXPECT_EQ(Tweens::TotalActiveTweens(), 4);

    EXPECT_TRUE(Tweens::IsTweening(7));
    EXPECT_FALSE(Tweens::IsTweening("7")) << "the number 7 and the text \"7\" are different ids";
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_FALSE(move.IsActive());

    EXPECT_EQ(Tweens::Kill(moved.GetGameObject()), 0) << "tweens target the transform";
    // The move had the same target but was already killed by its id, so the scale is the one left
    // to count.
    EXPECT_EQ(Tweens::Kill(moved), 1);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive()) << "the image is another component of the same object";
    EXPECT_TRUE(Tweens::IsTweening(*image));

    EXPECT_EQ(Tweens::Kill("counter"), 1);
    // The fade is what remains, since neither its id nor its target was named so far.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

}  // namespace
