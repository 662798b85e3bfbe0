/*
 * Steps worlds frame by frame and checks what an Animator plays, which events it raises and on
 * which frame. Parameters and triggers are set from outside, the next evaluation matches them
 * against the transitions, and the clip then playing raises its events. The fixture owns the clips
 * and hands out plain pointers, and it collects warnings through a replaced log sink. Expected
 * events are written as name@frame, so a timing change of a single frame fails a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Frames of 1/8 s keep every clip time exact in binary, so "the event at 0.375 s fires on the
// third frame" holds without rounding slack.
constexpr double FRAME = 0.125;

// Writes each animation event it receives as "name@frame".
class EventLog : public Behaviour, public AnimationEventReceiver {
public:
    std::vector<std::string> received;
    void OnAnimationEvent(const std::string& name) override {
        // The first call of World::Frame counts as frame 1, so an event at clip time 0 is logged
        // with @1.
        received.push_back(name + "@" + std::to_string(World::Current().Clock().frameCount));
    }
};

// Sets a trigger from its Update or its LateUpdate on one chosen frame.
class TriggerSetter : public Behaviour {
public:
    Animator* animator = nullptr;
    std::uint64_t frame = 0;
    bool fromLateUpdate = false;
    void Update() override {
        if (!fromLateUpdate) {
            Fire();
        }
    }
    void LateUpdate() override {
        if (fromLateUpdate) {
            Fire();
        }
    }

private:
    // Sets the condition value and the trigger in one go, so the same evaluation sees both. The
    // exact frame match makes it happen once.
    void Fire() {
        if (World::Current().Clock().frameCount == frame) {
            animator->SetInteger("StateType", 1);
            animator->SetTrigger("OnChangeState");
        }
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    World world;
    GameObject* figure = world.CreateGameObject("Figure");
    Animator* animator = figure->AddComponent<Animator>();
    EventLog* log = figure->AddComponent<EventLog>();
    // Held through unique_ptr so that the pointers given to animators stay valid when the vector
    // grows and moves its elements.
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::string> warnings;
    // Declared after warnings, which the sink writes to, so the list exists before a line can
    // arrive. Info lines are dropped, which lets tests count the warnings exactly.
    Debug::Sink previousSink = Debug::SetSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) {
            warnings.emplace_back(line);
        }
    });

    // The body runs before the members are destroyed, so the sink is gone before the warnings list
    // it captured.
    ~AnimatorTest() override { Debug::SetSink(previousSink); }

    AnimationClip* Clip(std::string name, float length, bool loop,
                        std::vector<AnimationEvent> events = {}) {
        clips.push_back(
            std::make_unique<AnimationClip>(std::move(name), length, loop, std::move(events)));
        return clips.back().get();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    // CurrentClip can be null, which reads as "none" here instead of crashing the test.
    std::string Playing() const {
        return animator->CurrentClip() ? animator->CurrentClip()->Name() : "none";
    }
};

// Timeline of "Swing" (1 s, no loop): Start at 0, OnCatch at 0.375, End at 1.0.
// At time scale 1 one frame is 0.125 s of clip: frames 1, 3 and 8; at 0.5 twice as late.
TEST_F(AnimatorTest, EventsFireOnTheFrameThatPlaysPastThemInScaledTime) {
    struct Case {
        double timeScale;
        std::vector<std::string> expected;
    };
    // At scale 0.5 a frame plays 0.0625 s, so 0.375 s takes 6 frames and 1 s takes 16. At scale 0
    // no time is played, and even the event at 0 stays silent.
    const std::vector<Case> cases = {
        {1.0, {"Start@1", "OnCatch@3", "End@8"}},
        {0.5, {"Start@1", "OnCatch@6", "End@16"}},
        {0.0, {}},
    };
    for (const Case& c : cases) {
        // A world for each case starts the frame count afresh, which the @frame numbers depend on.
        World scaled;
        scaled.SetTimeScale(c.timeScale);
        GameObject* object = scaled.CreateGameObject("Figure");
        auto* clipAnimator = object->AddComponent<Animator>();
        auto* clipLog = object->AddComponent<EventLog>();
        clipLog->SetEnabled(false);  // messages reach disabled behaviours too
        std::vector<std::string> raised;
        clipAnimator->onAnimationEvent.AddListener([&](const std::string& name) {
            raised.push_back(name + "@" + std::to_string(scaled.Clock().frameCount));
        });
        clipAnimator->SetClips(
            {Clip("Swing", 1.0f, false, {{"Start", 0.0f}, {"OnCatch", 0.375f}, {"End", 1.0f}})});
        // 30 frames go well past frame 16, the latest end, so an event that fired again after the
        // clip had finished would show.
        for (int i = 0; i < 30; ++i) {
            scaled.Frame(FRAME);
        }
        EXPECT_EQ(clipLog->received, c.expected) << "time scale " << c.timeScale;
        // The component on the object and the listener on the animator must hear the same events
        // on the same frames.
        EXPECT_EQ(raised, c.expected) << "time scale " << c.timeScale;
        EXPECT_EQ(clipAnimator->IsFinished(), c.timeScale > 0);
    }
}

// "Walk" loops every 0.5 s (4 frames): Foot at 0, Step at 0.25. Each pass fires both, its
// Foot on the first frame that plays the pass.
TEST_F(AnimatorTest, LoopingClipFiresEveryPassAndADisabledAnimatorHolds) {
    // The events are listed out of time order on purpose: Foot at 0 must still come before Step at
    // 0.25.
    animator->SetClips({Clip("Walk", 0.5f, true, {{"Step", 0.25f}, {"Foot", 0.0f}})});
    Frames(8);
    EXPECT_EQ(log->received, (std::vector<std::string>{"Foot@1", "Step@2", "Foot@5", "Step@6"}));
    EXPECT_FALSE(animator->IsFinished());

    animator->SetEnabled(false);
    // The world counts frames 9 to 12 while the clip holds at 0. Two more frames then play 0.25 s
    // and reach Step on frame 14; had the clip run on unseen, the event would fall elsewhere.
    Frames(4);
    EXPECT_EQ(log->received.size(), 4u);
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.0f);
    animator->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(log->received.back(), "Step@14");
}

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndReadTheSameByNameOrHash) {
    // The ids are CRC-32 of the name; this is the standard check value of that code.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));

    animator->SetInteger("CarryState", 2);
    animator->SetFloat(Animator::StringToHash("Speed"), 1.5f);
    animator->SetBool("Sitting", true);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("CarryState")), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(animator->GetBool("Sitting"));
    // Reading a parameter that was never set gives 0 without a warning; the count of one below
    // covers this read too.
    EXPECT_EQ(animator->GetInteger("NeverSet"), 0);

    // The first set made CarryState an integer. Setting it as a float is refused with a warning
    // and the 2 stays, while reading it as a float quietly gives 0.
    animator->SetFloat("CarryState", 9.0f);
    EXPECT_EQ(animator->GetInteger("CarryState"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("CarryState"), 0.0f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Figure'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("is an integer, so SetFloat"), std::string::npos) << warnings[0];
}

class AnimatorTransitions : public AnimatorTest {
protected:
    void SetUp() override {
        animator->SetClips({Clip("Idle", 1.0f, true), Clip("Run", 0.5f, true, {{"Foot", 0.0f}})});
        // Both transitions need the trigger together with a StateType: 1 leads to Run and 0 to
        // Idle. The closing false means that they do not wait for the playing clip to finish.
        animator->SetTransitions({
            {"",
             "Run",
             {{"OnChangeState", AnimatorConditionMode::If, 0},
              {"StateType", AnimatorConditionMode::Equals, 1}},
             false},
            {"",
             "Idle",
             {{"OnChangeState", AnimatorConditionMode::If, 0},
              {"StateType", AnimatorConditionMode::Equals, 0}},
             false},
        });
    }
};

TEST_F(AnimatorTransitions, ATransitionConsumesItsTriggerAndAnUnusedTriggerStays) {
    Frames(1);
    EXPECT_EQ(Playing(), "Idle");  // the first clip starts by itself

    animator->SetInteger("StateType", 1);
    animator->SetTrigger("OnChangeState");
    // The transition is taken before the clip plays, so Run's event at 0 already fires within this
    // frame, the second.
    Frames(1);
    EXPECT_EQ(Playing(), "Run");
    EXPECT_FALSE(animator->GetTrigger("OnChangeState"));
    EXPECT_EQ(log->received, (std::vector<std::string>{"Foot@2"}));  // from its first frame

    // 4 matches neither transition, so nothing consumes the trigger.
    animator->SetInteger("StateType", 4);  // no transition for Catch
    animator->SetTrigger("OnChangeState");
    Frames(3);
    EXPECT_EQ(Playing(), "Run");
    EXPECT_TRUE(animator->GetTrigger("OnChangeState"));

    animator->SetInteger("StateType", 0);  // the waiting trigger now leads to Idle
    Frames(1);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_FALSE(animator->GetTrigger("OnChangeState"));
}

// The animator runs after every Update and before LateUpdate, as the engines evaluate theirs.
TEST_F(AnimatorTransitions, ATriggerSetInUpdateActsThatFrameAndOneSetInLateUpdateTheNext) {
    for (bool fromLateUpdate : {false, true}) {
        World scene;
        GameObject* object = scene.CreateGameObject("Figure");
        auto* figureAnimator = object->AddComponent<Animator>();
        figureAnimator->SetClips(animator->Clips());
        figureAnimator->SetTransitions(animator->Transitions());
        // Added after the animator, so acting in the same frame cannot be put down to the setter
        // coming first on the object.
        auto* setter = object->AddComponent<TriggerSetter>();
        setter->animator = figureAnimator;
        setter->frame = 3;
        setter->fromLateUpdate = fromLateUpdate;
        std::uint64_t runFrom = 0;
        // runFrom 0 means that Run has not been seen, which works because frames count from 1.
        // Five frames leave one to spare after frame 4, and a transition that does not come leaves
        // 0 and fails the check.
        for (int i = 0; i < 5 && runFrom == 0; ++i) {
            scene.Frame(FRAME);
            if (figureAnimator->CurrentClip()->Name() == "Run") {
                runFrom = scene.Clock().frameCount;
            }
        }
        EXPECT_EQ(runFrom, fromLateUpdate ? 4u : 3u) << (fromLateUpdate ? "LateUpdate" : "Update");
    }
}

TEST_F(AnimatorTest, AnEndTransitionWaitsForTheClipToFinish) {
    animator->SetClips({Clip("Open", 0.5f, false), Clip("Opened", 1.0f, true)});
    // No conditions, and true at the end: the end of Open is the one thing this transition waits
    // for. The frame that reaches the end finishes the clip, and the next one changes it.
    animator->SetTransitions({{"Open", "Opened", {}, true}});
    Frames(4);  // reaches 0.5 s, the end, on frame 4
    EXPECT_EQ(Playing(), "Open");
    EXPECT_TRUE(animator->IsFinished());
    Frames(1);
    EXPECT_EQ(Playing(), "Opened");
}

TEST_F(AnimatorTest, ClipNamesThatMatchNothingAreReportedAndChangeNothing) {
    animator->SetClips({Clip("Idle", 1.0f, true)});
    animator->SetTransitions(
        {{"Idle", "Working", {{"StartManufacture", AnimatorConditionMode::If, 0}}, false}});
    Frames(1);
    animator->Play("Workin");
    // Meets the condition of the transition whose target does not exist. It must leave Idle
    // playing and add no third warning.
    animator->SetTrigger("StartManufacture");
    Frames(1);
    EXPECT_EQ(Playing(), "Idle");
    // One report for the bad transition and one for the bad Play. The transition's comes first, so
    // it was made before its trigger was ever set.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("transitions[0].to names 'Working'"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("no clip named 'Workin'"), std::string::npos) << warnings[1];
}

}  // namespace
