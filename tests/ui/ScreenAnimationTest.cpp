/*
 * Opens and closes small template screens with each kind of animation and checks the panel, the
 * visibility and the finish callbacks frame by frame. Every test owns a World, gets its screen
 * from LoadScreen or its own template, and advances time only through RunFrames, so a check right
 * after Open or Close sees the state before any frame has run. Calls counts the callbacks, which
 * shows whether a finish was delivered, delayed or lost when one animation interrupts another.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/tween/Tweens.h"
#include "ui/GuiFixture.h"

using namespace engine;
using namespace gui_test;
using NimloExtension::GUI::BaseGUI;

namespace {

// The returned callbacks capture this object, so it must stay in place and alive for as long as
// frames that may fire them are run.
struct Calls {
    int opened = 0;
    int closed = 0;
    std::function<void()> Open() {
        return [this] { ++opened; };
    }
    std::function<void()> Close() {
        return [this] { ++closed; };
    }
};

// The world owns the returned screen. The screen is a copy of a template, and active decides
// whether that copy is already visible before anyone calls Open.
BaseGUI& LoadScreen(World& world, AnimKind kind, bool active = false) {
    return *world.Instantiate(MakeScreenTemplate(world, "Screen", kind, active))
                ->GetComponent<BaseGUI>();
}

TEST(BaseGUI, WithoutAnimationFinishRunsBeforeTheScreenIsShownOrHidden) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::None);
    // Both flags start at the opposite of the expected value, so a callback that never runs fails
    // the test as well.
    bool activeDuringOpenFinish = true;
    bool activeDuringCloseFinish = false;
    screen.Open({}, [&] { activeDuringOpenFinish = screen.GetGameObject().ActiveSelf(); });
    EXPECT_FALSE(activeDuringOpenFinish);
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen.IsOpenning());

    screen.Close([&] { activeDuringCloseFinish = screen.GetGameObject().ActiveSelf(); });
    EXPECT_TRUE(activeDuringCloseFinish);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.IsOpenning());
}

// t = 0 open (scale 0), 0.15 s half grown, 0.3 s open finishes; close: 0.2 s later hidden.
TEST(GUIScaleAnim, OpenGrowsThePanelAndCloseShrinksItBeforeHiding) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::Scale);
    Calls calls;
    screen.Open({}, calls.Open());
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen.IsAnimating());
    EXPECT_FLOAT_EQ(PanelScale(screen), 0.0f);
    RunFrames(world, 9);
    EXPECT_NEAR(PanelScale(screen), 0.5f, 1e-4);
    EXPECT_EQ(calls.opened, 0);
    RunFrames(world, 9);
    EXPECT_FLOAT_EQ(PanelScale(screen), 1.0f);
    EXPECT_EQ(calls.opened, 1);
    EXPECT_FALSE(screen.IsAnimating());

    screen.Close(calls.Close());
    EXPECT_FALSE(screen.IsOpenning()) << "a closing screen no longer counts as open";
    // Closing takes 12 frames of 1/60 s, or 0.2 s. After 11 the panel is still visible, and the
    // twelfth hides the screen and reports the finish.
    RunFrames(world, 11);
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf()) << "visible while it shrinks";
    EXPECT_EQ(calls.closed, 0);
    RunFrames(world, 1);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(PanelScale(screen), 0.0f);
    EXPECT_EQ(calls.closed, 1);
}

TEST(GUIScaleAnim, CloseDuringOpeningLosesTheOpenFinishAndShrinksFromWhereItWas) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::Scale);
    Calls calls;
    screen.Open({}, calls.Open());
    RunFrames(world, 9);
    screen.Close(calls.Close());
    EXPECT_NEAR(PanelScale(screen), 0.5f, 1e-4) << "no jump back to full size";
    // The shrink still takes its full 0.2 s from the smaller start: six of twelve frames bring 0.5
    // down to 0.25.
    RunFrames(world, 6);
    EXPECT_NEAR(PanelScale(screen), 0.25f, 1e-4);
    RunFrames(world, 30);
    EXPECT_EQ(calls.opened, 0);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
}

TEST(GUIScaleAnim, OpenOnAnOpenScreenIsRefusedAndLeavesTheGrowthRunning) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::Scale);
    Calls first;
    Calls second;
    screen.Open({}, first.Open());
    RunFrames(world, 9);
    // The refused call drops its own callback and doesn't restart the growth, so the scale stays
    // at 0.5 and only the first callback fires later.
    screen.Open({}, second.Open());
    EXPECT_NEAR(PanelScale(screen), 0.5f, 1e-4);
    RunFrames(world, 30);
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(second.opened, 0);
}

TEST(GUIScaleAnim, CloseOfAScreenThatIsNotOpenFinishesAtOnceWithoutAnimating) {
    World world;
    // Visible from the start but never opened, so the screen doesn't count as open. Close then
    // hides it and finishes within the call, and the tween count of zero shows that no animation
    // was started.
    BaseGUI& screen = LoadScreen(world, AnimKind::Scale, true);
    Calls calls;
    screen.Close(calls.Close());
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);

    screen.Open({}, nullptr);
    RunFrames(world, 30);
    screen.Close(nullptr);
    RunFrames(world, 30);
    screen.Close(calls.Close());
    EXPECT_EQ(calls.closed, 2) << "an already closed screen finishes at once too";
}

TEST(GUIScaleAnim, WithoutCloseAnimationTheScreenHidesAtOnceAndReopensFromNothing) {
    World world;
    GameObject& screenTemplate = MakeScreenTemplate(world, "Screen", AnimKind::Scale);
    // Set on the template before it is instantiated, so that the copy starts with the option.
    SetField(*screenTemplate.GetComponent<NimloExtension::GUI::Animation::GUIScaleAnim>(),
             "dontNeedCloseAnimation", true);
    BaseGUI& screen = *world.Instantiate(screenTemplate)->GetComponent<BaseGUI>();
    screen.Open({}, nullptr);
    RunFrames(world, 30);
    Calls calls;
    screen.Close(calls.Close());
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    // The panel was at full size when it was hidden. Open must put it back to 0 within the call,
    // or the old full size would show for a moment.
    screen.Open({}, nullptr);
    EXPECT_FLOAT_EQ(PanelScale(screen), 0.0f);
}

// A bare GUIAnim never reports an end, so the screen shows on open and never hides.
TEST(GUIAnim, BaseAnimationNeverFinishesSoCloseNeverHides) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::Plain);
    Calls calls;
    // Neither call is ever reported as finished, so the hiding that waits for the end of the close
    // doesn't happen, and the screen still counts as animating after 60 frames.
    screen.Open({}, calls.Open());
    screen.Close(calls.Close());
    RunFrames(world, 60);
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    EXPECT_EQ(calls.opened + calls.closed, 0);
    EXPECT_TRUE(screen.IsAnimating());
}

TEST(SlideAnim, SlidesInFromTheOpenEdgeAndOutToTheCloseEdge) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::Slide);
    const auto height = static_cast<float>(Screen::Height());
    const auto width = static_cast<float>(Screen::Width());
    Calls calls;
    screen.Open({}, calls.Open());
    EXPECT_EQ(PanelPosition(screen), Vector2(0.0f, -height)) << "below the screen";
    RunFrames(world, 15);
    // Halfway through the 30 frames, y is midway between -height and the rest value 20; with a
    // height of 1280 that is (20 - 1280) / 2 = -630.
    EXPECT_NEAR(PanelPosition(screen).y, (20.0f - height) / 2.0f, 0.01f);
    RunFrames(world, 15);
    EXPECT_EQ(PanelPosition(screen), Vector2(10.0f, 20.0f)) << "the rest position";
    EXPECT_EQ(calls.opened, 1);

    screen.Close(calls.Close());
    RunFrames(world, 30);
    // The close target is the right edge at y = 0, so the panel leaves both rest coordinates
    // behind and doesn't just move sideways.
    EXPECT_EQ(PanelPosition(screen), Vector2(width, 0.0f));
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
}

TEST(SlideAnim, CloseDuringOpeningJumpsToRestAndSlidesOutFromThere) {
    World world;
    BaseGUI& screen = LoadScreen(world, AnimKind::Slide);
    Calls calls;
    screen.Open({}, calls.Open());
    RunFrames(world, 10);
    screen.Close(calls.Close());
    // Unlike the scale animation, which continues from its current size, the slide goes to its
    // rest position within the Close call. The interrupted opening never reports its finish.
    EXPECT_EQ(PanelPosition(screen), Vector2(10.0f, 20.0f));
    RunFrames(world, 40);
    EXPECT_EQ(calls.opened, 0);
    EXPECT_EQ(calls.closed, 1);
}

// With game time stopped, the slide still completes in its usual 30 frames, while the scale
// animation stays at 0 and holds back its callback. A screen that has to open while the game is
// paused therefore can't rely on the scale animation.
TEST(SlideAnim, KeepsSlidingAtTimeScaleZeroWhileTheScaleAnimationWaits) {
    World world;
    BaseGUI& sliding = LoadScreen(world, AnimKind::Slide);
    BaseGUI& scaling = LoadScreen(world, AnimKind::Scale);
    world.SetTimeScale(0.0);
    RunFrames(world, 1);
    Calls slid;
    Calls scaled;
    sliding.Open({}, slid.Open());
    scaling.Open({}, scaled.Open());
    RunFrames(world, 30);
    EXPECT_EQ(slid.opened, 1);
    EXPECT_EQ(PanelPosition(sliding), Vector2(10.0f, 20.0f));
    EXPECT_EQ(scaled.opened, 0);
    EXPECT_FLOAT_EQ(PanelScale(scaling), 0.0f);
}

}  // namespace
