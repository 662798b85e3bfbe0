/*
 * Builds sequences out of small tweens and callbacks, runs them frame by frame and checks what
 * happened on which frame. Parts report through Record into one event list, so a single comparison
 * covers both order and timing. Steps also share one float, which each reads through its getter
 * and writes through its setter. Expected frame numbers are seconds times 60, counted from the
 * fixture's fresh world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

class TweenSequence : public TweenFixture {
protected:
    std::vector<std::string> events;
    float value = 0;

    // A linear tween of `value` that writes its start and end into the event list.
    Tween Step(const std::string& name, float end, float duration) {
        // The name is captured by copy because the callbacks run in later frames, when the
        // parameter is gone. The fixture is captured by pointer, so the steps made by one test
        // work on the same value and event list.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Record(name + " start"); })
            .OnComplete([this, name] { Record(name + " complete"); });
    }

    std::function<void()> Mark(const std::string& name) {
        return [this, name] { Record(name); };
    }

    // The frame suffix makes an event that comes one frame early or late fail the comparison, even
    // if the order is right.
    void Record(const std::string& what) {
        events.push_back(what + "@" + std::to_string(FrameNumber()));
    }
};

// Timeline (seconds; frames of 1/60 s in brackets):
//   a      Append           0    .. 0.5   [1 .. 30]
//   b      Join             0    .. 0.25  [1 .. 15]
//   ---    AppendInterval   0.5  .. 0.75
//   c      Join             0.5  .. 0.6   [30 .. 36]  joins at the interval's start
//   mark   AppendCallback   0.75          [45]
//   d      Insert(1.0)      1.0  .. 1.2   [60 .. 72]  the sequence grows to 1.2
//   early  InsertCallback   0.3           [18]
TEST_F(TweenSequence, TimelinePlacesEachPartWhereItsBuildStepSays) {
    Sequence sequence = Tweens::Sequence()
                            .Append(Step("a", 1, 0.5f))
                            .Join(Step("b", 1, 0.25f))
                            .AppendInterval(0.25f)
                            .Join(Step("c", 1, 0.1f))
                            .AppendCallback(Mark("mark"))
                            .Insert(1.0f, Step("d", 1, 0.2f))
                            .InsertCallback(0.3f, Mark("early"));
    sequence.OnComplete(Mark("sequence complete"));
    // The last part to end sets the length: d starts at 1.0 and lasts 0.2, giving 1.2. The
    // callbacks add no time.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.2f);
    Frames(80);
    EXPECT_EQ(events,
              (std::vector<std::string>{"a start@1", "b start@1", "b complete@15", "early@18",
                                        "a complete@30", "c start@30", "c complete@36", "mark@45",
                                        "d start@60", "d complete@72", "sequence complete@72"}));
}

TEST_F(TweenSequence, EaseWarpsTheWholeTimelineAndPrependShiftsIt) {
    Sequence eased = Tweens::Sequence()
                         .Append(Step("a", 1, 1))
                         .InsertCallback(0.7f, Mark("at 0.7"))
                         .SetEase(Ease::OutQuad);
    // Halfway through the second, OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the timeline. The callback
    // at 0.7 is reached when 1 - (1 - t)^2 = 0.7, so t is about 0.452 s or 27.1 frames, and it
    // fires on frame 28 rather than 42.
    Frames(30);
    EXPECT_NEAR(value, 0.75f, 1e-4f) << "OutQuad(0.5) of the timeline";
    EXPECT_EQ(events, (std::vector<std::string>{"a start@1", "at 0.7@28"}));
    eased.Kill();

    float shifted = 0;
    Sequence later =
        Tweens::Sequence()
            .Append(Tweens::To([&] { return shifted; }, [&](float v) { shifted = v; }, 1.0f, 0.5f)
                        .SetEase(Ease::Linear))
            .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(later.Duration(), 0.75f);
    // The first 15 frames use up the 0.25 s put in front. The next 15 cover half of the 0.5 s
    // tween.
    Frames(15);
    EXPECT_EQ(shifted, 0.0f);
    Frames(15);
    EXPECT_NEAR(shifted, 0.5f, 1e-5f);
}

TEST_F(TweenSequence, EditsAfterTheStartAreIgnoredAndNestedInfiniteLoopsRunOnce) {
    LogCapture log;
    // An endless part would give the sequence no end, so it counts as one cycle of 0.5 s.
    Sequence sequence = Tweens::Sequence().Append(Step("forever", 1, 0.5f).SetLoops(-1));
    sequence.OnComplete(Mark("sequence complete"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Frames(1);
    sequence.AppendInterval(5).AppendCallback(Mark("too late"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    // One warning for the interval and one for the callback, both added after the first frame had
    // started the sequence.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"forever start@1", "forever complete@30",
                                                "sequence complete@30"}));
}

// Two steps on one value, 0 -> 1 -> 2 over 0.5 s, with a callback at the end.
TEST_F(TweenSequence, RestartLoopsRewindAndYoyoLoopsRunBack) {
    struct Case {
        const char* name;
        LoopType type;
        float atSecondCycleStart;
        float atSecondCycleMiddle;
        float end;
        int marks;
    };
    const std::vector<Case> cases = {
        {"restart", LoopType::Restart, 1.0f / 15, 1, 2, 2},
        {"yoyo", LoopType::Yoyo, 2 - 1.0f / 15, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        int marks = 0;
        int steps = 0;
        Tweens::Sequence()
            .Append(Step("up", 1, 0.25f))
            .Append(Step("higher", 2, 0.25f))
            .AppendCallback([&] { ++marks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        // A cycle takes 30 frames, so frame 31 is one frame into the second. The value changes by
        // 1 in 15 frames: restart has climbed from 0 to 1/15, yoyo has come down from 2 to 2 -
        // 1/15.
        Frames(31);
        EXPECT_NEAR(value, c.atSecondCycleStart, 1e-5f);
        Frames(14);
        EXPECT_NEAR(value, c.atSecondCycleMiddle, 1e-5f);
        Frames(15);
        EXPECT_EQ(value, c.end);
        // Restart passes the end callback once per cycle. Yoyo turns round on it, and the turn
        // counts once.
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(steps, 2);
    }
}

}  // namespace
