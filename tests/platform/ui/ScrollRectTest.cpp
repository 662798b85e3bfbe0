/*
 * Checks that a masked list follows the finger and the mouse wheel, stops at its ends and still
 * lets its rows be tapped. The fixture builds the viewport, its mask and a column of buttons, then
 * runs one frame so that the layout has given the content its height before a test scrolls.
 * Scrolling shows in the content's anchored y, 0 at the top and 700 at the end, while the
 * normalised position runs the other way from 1 to 0. Most tests drive the router directly; the
 * last two go through an input backend, an EventSystem and a frame.
 */
#include "platform/ui/ScrollRect.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A 400 x 300 masked viewport (x 100 to 500, y 400 to 700 in reference pixels) over a list of
// ten 100-high button rows laid out by a fitted group: 1000 high, so 700 to travel. Row i
// starts between y 600 - 100 i and 700 - 100 i; rows 3 and below start outside.
class ScrollRectTest : public UiFixture {
protected:
    static constexpr int ROWS = 10;
    static constexpr float TRAVEL = 700.0f;

    ScrollRectTest() {
        viewport = MakePanel("Viewport", canvas->GetTransform(),
                             {{0, 0}, {0, 0}, {0, 0}, {100, 400}, {400, 300}});
        mask = viewport->GetGameObject().AddComponent<RectMask2D>();
        scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
        // The content is as wide as the viewport and hangs from its top edge, so its anchored y is
        // how far the list has moved up; its height of 0 is replaced by the layout group.
        content = MakeElement("Content", viewport->GetTransform(),
                              {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        auto* layout = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        layout->SetControlsChildWidth(true);
        layout->SetFitsHeightToContent(true);
        scroll->SetContent(Ref<RectTransform>(content));
        for (int i = 0; i < ROWS; ++i) {
            Button* row = MakePanel("Row", content->GetTransform(), {.sizeDelta = {0, 100}})
                              ->GetGameObject()
                              .AddComponent<Button>();
            // The index is captured by value, so each row reports its own number after the loop
            // variable is gone.
            row->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        world.Frame(1.0 / 60.0);
    }

    float ContentOffset() const { return content->AnchoredPosition().y; }
    void Drag(Vector2 from, Vector2 to) {
        router.PointerDown(0, OnScreen(from));
        router.PointerMove(0, OnScreen(to));
        router.PointerUp(0, OnScreen(to));
    }
    // The move to the same point is no movement, so it starts no drag and the row still gets its
    // click.
    void Tap(Vector2 at) { Drag(at, at); }

    PointerRouter& router = PointerRouter::Of(world);
    RectTransform* viewport = nullptr;
    RectMask2D* mask = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollRectTest, ADragFromARowScrollsWithTheFingerAndClicksNothing) {
    router.PointerDown(0, OnScreen({300, 650}));
    // Five reference pixels are 3.75 on the screen, too few to start a drag.
    router.PointerMove(0, OnScreen({300, 655}));
    EXPECT_FLOAT_EQ(ContentOffset(), 0.0f) << "within the drag threshold nothing scrolls";
    // Once the threshold is passed the offset counts from the press point, 850 - 650 = 200, so the
    // five pixels held back before are not lost.
    router.PointerMove(0, OnScreen({300, 850}));
    EXPECT_NEAR(ContentOffset(), 200.0f, 1e-3f) << "the first drag carries the whole way";
    router.PointerMove(0, OnScreen({300, 800}));
    // The release gives another position but scrolls nothing: the offset stays at the 150 set by
    // the last move.
    router.PointerUp(0, OnScreen({300, 650}));
    EXPECT_NEAR(ContentOffset(), 150.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 150.0f / TRAVEL, 1e-4f);
    EXPECT_TRUE(clicked.empty());

    // At an offset of 150, row 2 spans y 550 to 650, so a finger at 620 or 630 is on it.
    Tap({300, 620});
    router.PointerDown(0, OnScreen({300, 620}));
    router.PointerMove(0, OnScreen({300, 630}));  // 7.5 screen pixels: still a tap
    router.PointerUp(0, OnScreen({300, 630}));
    EXPECT_EQ(clicked, (std::vector<int>{2, 2})) << "row 2 lies under the finger after 150";
}

TEST_F(ScrollRectTest, DragsAndWheelStopAtTheEndsOfTheContent) {
    // The finger travels 1000 with only 700 to scroll, so the offset is held at the end; the drag
    // back is held at 0 in the same way.
    Drag({300, 450}, {300, 1450});
    EXPECT_NEAR(ContentOffset(), TRAVEL, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    Drag({300, 650}, {300, -350});
    EXPECT_NEAR(ContentOffset(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);

    PointerEventData wheel;
    wheel.position = OnScreen({300, 500});
    // A positive y turns towards the top of the list and a negative one towards its end.
    wheel.scrollDelta = {0, 3};
    scroll->OnScroll(wheel);
    EXPECT_NEAR(ContentOffset(), 0.0f, 1e-3f) << "turning up at the top stays at the top";
    wheel.scrollDelta = {0, -100};
    scroll->OnScroll(wheel);
    EXPECT_NEAR(ContentOffset(), TRAVEL, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentOffset(), TRAVEL / 2, 1e-3f);
    // Positions outside 0 to 1 are clamped, so -3 acts as 0, the end of the list.
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_NEAR(ContentOffset(), TRAVEL, 1e-3f);
}

TEST_F(ScrollRectTest, AShrinkingListIsPulledBackIntoView) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    for (int i = 0; i < 6; ++i) {
        content->GetTransform().Children()[i]->GetGameObject().SetActive(false);
    }
    // The list was scrolled to 700, but four rows are 400 high in a 300 view; the frame lays them
    // out again and pulls the offset back to 100.
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(ContentOffset(), 100.0f, 1e-3f) << "four rows leave 100 to travel";
    // Switched-off rows keep their place among the children, so the first six are simply set again
    // and rows 8 and 9 remain, 200 high in a 300 view.
    for (int i = 0; i < 8; ++i) {
        content->GetTransform().Children()[i]->GetGameObject().SetActive(false);
    }
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(ContentOffset(), 0.0f, 1e-3f) << "content shorter than the view sits at its top";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewportAreNotTapped) {
    // Under the viewport, where row 3 lies but is clipped, a button of the screen below.
    Button* below =
        MakePanel("Below", canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {100, 300}, {400, 100}})
            ->GetGameObject()
            .AddComponent<Button>();
    // As the first sibling the button lies beneath the viewport's whole tree, so it gets a tap
    // only where no row may take it.
    below->GetTransform().SetAsFirstSibling();
    int belowClicks = 0;
    below->onClick.AddListener([&belowClicks] { ++belowClicks; });

    Tap({300, 350});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(belowClicks, 1);

    // This position means an offset of 100, which lifts row 3 to y 400 to 500, inside the
    // viewport, and leaves row 4 at 300 to 400, just below it.
    scroll->SetVerticalNormalizedPosition(1.0f - 100.0f / TRAVEL);
    Tap({300, 450});
    EXPECT_EQ(clicked, (std::vector<int>{3})) << "scrolled into view it takes the tap";

    // The disabled mask no longer clips hits, so row 4 now takes the tap at y 350 ahead of the
    // button beneath it.
    mask->SetEnabled(false);
    Tap({300, 350});
    EXPECT_EQ(clicked, (std::vector<int>{3, 4})) << "without the mask the row is hit";
}

// Runs the list with a real input path, for either backend type. The base fixture has already
// built the list and run its first frame when the backend is installed, and the destructor removes
// it so that it does not outlive the test.
template <class Backend>
class ScrollRectWithBackendTest : public ScrollRectTest {
protected:
    ScrollRectWithBackendTest() {
        Input::SetBackend(input);
        world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }
    ~ScrollRectWithBackendTest() override { Input::SetBackend(nullptr); }

    std::shared_ptr<Backend> input = std::make_shared<Backend>();
};

using ScrollRectInputTest = ScrollRectWithBackendTest<VirtualInput>;
using ScrollRectWindowInputTest = ScrollRectWithBackendTest<SdlInputBackend>;

TEST_F(ScrollRectInputTest, TheMouseWheelOverTheListScrollsIt) {
    input->SetPointer(OnScreen({300, 500}));
    input->Scroll({0, -1});
    input->Scroll({0, -1});
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(ContentOffset(), 2 * scroll->ScrollSensitivity(), 1e-3f)
        << "turning down shows the rows below; notches before a frame add up";
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(ContentOffset(), 2 * scroll->ScrollSensitivity(), 1e-3f) << "a notch counts once";

    // The viewport ends at x 500, so a notch at x 600 must leave the list where it is.
    input->SetPointer(OnScreen({600, 500}));
    input->Scroll({0, 1});
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(ContentOffset(), 2 * scroll->ScrollSensitivity(), 1e-3f) << "away from the list";
}

TEST_F(ScrollRectWindowInputTest, TheWindowsWheelEventsReachTheListUnderTheMouse) {
    // The backend needs the window height to turn SDL's downward y around: 960 - 585 = 375 screen
    // pixels, which is 500 in reference pixels.
    input->SetWindowMetrics(960, 1.0f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 225;  // (300, 500) in reference pixels, SDL counting y down
    motion.motion.y = 960 - 375;
    input->HandleEvent(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;
    // The motion event has already placed the mouse over the list, which decides where the wheel's
    // three notches go.
    input->HandleEvent(wheel);
    world.Frame(1.0 / 60.0);
    world.Frame(1.0 / 60.0);  // the sample took the notches: they move the list once
    EXPECT_NEAR(ContentOffset(), 3 * scroll->ScrollSensitivity(), 1e-3f);
}

}  // namespace
