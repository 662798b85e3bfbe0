/*
 * Checks which object receives a press, a drag, a release and a click when panels overlap, move
 * out from under the finger or disappear. Tests feed the router screen positions under a pointer
 * number, and listeners write what they hear into one shared log, so its order shows both the
 * receiver and the sequence of events. A press picks the topmost raycast target and goes to the
 * handler on it or above it in the tree, and later events of that pointer stay with that receiver.
 * The last tests add an EventSystem and a virtual input, so that world.Frame feeds the router
 * instead of the test.
 */
#include "platform/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

using namespace engine;

namespace {

// Writes every pointer event it hears into a shared log, prefixed with its object's name.
class PointerLog final : public Behaviour,
                         public PointerDownHandler,
                         public DragHandler,
                         public PointerUpHandler,
                         public PointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnDrag(PointerEventData& data) override {
        // The cast drops the fraction: a move of 10 reference pixels is 7.5 on the screen and is
        // logged as 7.
        Write("drag " + std::to_string(static_cast<int>(data.delta.x)) + "," +
              std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

private:
    void Write(const std::string& what) { log->push_back(Name() + " " + what); }
};

class PointerRouterTest : public UiFixture {
protected:
    PointerRouter& router = PointerRouter::Of(world);
    std::vector<std::string> log;

    // A 100 x 100 reference-pixel square whose lower-left corner is at `corner`.
    RectTransform* Square(std::string name, Transform& parent, Vector2 corner) {
        return MakePanel(std::move(name), parent, {{0, 0}, {0, 0}, {0, 0}, corner, {100, 100}});
    }
    // The log pointer is set right after the component is added, because Write uses it without a
    // null check.
    PointerLog* Listen(RectTransform* element) {
        auto* listener = element->GetGameObject().AddComponent<PointerLog>();
        listener->log = &log;
        return listener;
    }
    // Square supplies the panel image that the router can hit; the Button on the same object
    // handles the press.
    Button* MakeButton(std::string name, Vector2 corner) {
        return Square(std::move(name), canvas->GetTransform(), corner)
            ->GetGameObject()
            .AddComponent<Button>();
    }
    // Down and up at one point with no move between them, which gives a click when the same object
    // is under both.
    void Tap(Vector2 reference) {
        router.PointerDown(0, OnScreen(reference));
        router.PointerUp(0, OnScreen(reference));
    }
};

TEST_F(PointerRouterTest, APressOnAButtonUnderAnotherPanelGoesToTheTopOne) {
    Button* button = MakeButton("Button", {100, 100});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The cover spans 150 to 250 and the button 100 to 200, so (175, 175) lies on both and (110,
    // 110) on the button alone. The cover is the later sibling and therefore on top.
    RectTransform* cover = Square("Cover", canvas->GetTransform(), {150, 150});

    Tap({175, 175});  // under both
    EXPECT_EQ(clicks, 0) << "a panel without handlers still shields what lies below";

    Listen(cover);
    Tap({175, 175});
    EXPECT_EQ(log, (std::vector<std::string>{"Cover down", "Cover up", "Cover click"}));
    EXPECT_EQ(clicks, 0);

    Tap({110, 110});  // the uncovered corner of the button
    EXPECT_EQ(clicks, 1);

    cover->GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    log.clear();
    Tap({175, 175});
    EXPECT_EQ(clicks, 2) << "a graphic that is no raycast target lets the press through";
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRouterTest, HigherSortingOrderCanvasesLieOnTopOfLaterOnes) {
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 0);  // made later: on top only on an equal order
    Listen(Square("InFront", front->GetTransform(), {0, 0}));
    Listen(Square("InBack", back->GetTransform(), {0, 0}));

    Tap({50, 50});
    // With both canvases at order 5 the one made later wins, so Back takes the second tap; once it
    // is disabled, the third tap falls through to Front.
    back->SetSortingOrder(5);
    Tap({50, 50});
    back->SetEnabled(false);
    Tap({50, 50});

    EXPECT_EQ(log, (std::vector<std::string>{"InFront down", "InFront up", "InFront click",
                                             "InBack down", "InBack up", "InBack click",
                                             "InFront down", "InFront up", "InFront click"}));
}

TEST_F(PointerRouterTest, LaterSiblingsAndChildrenLieOnTopAndPassUpToTheirHandler) {
    RectTransform* first = Square("First", canvas->GetTransform(), {0, 0});
    RectTransform* second = Square("Second", canvas->GetTransform(), {50, 0});
    Listen(first);
    Listen(second);
    // Children of First without handlers of their own: one inside it, one reaching under
    // Second, which as the later sibling draws over all of First's tree.
    MakePanel("Dot", first->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});
    // Tail hangs from First's lower-right corner and covers x 100 to 140, inside Second's 50 to
    // 150, so the tap at (110, 10) must go to Second.
    MakePanel("Tail", first->GetTransform(), {{1, 0}, {1, 0}, {0, 0}, {0, 0}, {40, 40}});

    Tap({75, 75});   // First and Second overlap
    Tap({15, 15});   // Dot, over First
    Tap({110, 10});  // Tail, under Second

    EXPECT_EQ(log, (std::vector<std::string>{"Second down", "Second up", "Second click",
                                             "First down", "First up", "First click", "Second down",
                                             "Second up", "Second click"}));
}

TEST_F(PointerRouterTest, DragAndReleaseGoToTheObjectThatGotThePress) {
    Listen(Square("Left", canvas->GetTransform(), {0, 0}));
    Listen(Square("Right", canvas->GetTransform(), {200, 0}));

    router.PointerDown(0, OnScreen({50, 50}));
    // Each drag reports the movement since the previous move, not since the press: 200 reference
    // pixels right give 150,0, then 40 down give 0,-30.
    router.PointerMove(0, OnScreen({50, 50}));  // no movement: no drag
    router.PointerMove(0, OnScreen({250, 50}));
    router.PointerMove(0, OnScreen({250, 10}));
    router.PointerUp(0, OnScreen({250, 10}));

    EXPECT_EQ(log, (std::vector<std::string>{"Left down", "Left drag 150,0", "Left drag 0,-30",
                                             "Left up"}))
        << "released over another object: no click for either";
    // After the release the router must no longer hold a target for this pointer.
    EXPECT_EQ(router.PressTarget(0), nullptr);
}

TEST_F(PointerRouterTest, AButtonClicksOnlyWhenReleasedOverItselfWhileInteractable) {
    Button* button = MakeButton("Button", {0, 0});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    router.PointerDown(0, OnScreen({50, 50}));
    EXPECT_TRUE(button->IsPressed());
    router.PointerMove(0, OnScreen({300, 300}));
    router.PointerUp(0, OnScreen({300, 300}));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0) << "released away from the button";

    // What counts is where the finger is on release, not its path: the button takes the click
    // although the finger had left it in between.
    router.PointerDown(0, OnScreen({50, 50}));
    router.PointerMove(0, OnScreen({300, 300}));
    router.PointerMove(0, OnScreen({60, 60}));
    router.PointerUp(0, OnScreen({60, 60}));
    EXPECT_EQ(clicks, 1) << "left and came back before the release";

    button->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, ATargetSwitchedOffOrDestroyedMidPressHearsNothingMore) {
    PointerLog* left = Listen(Square("Left", canvas->GetTransform(), {0, 0}));
    RectTransform* right = Square("Right", canvas->GetTransform(), {200, 0});
    Listen(right);

    router.PointerDown(0, OnScreen({50, 50}));
    // The press target is switched off while held, so neither the move nor the release may reach
    // it, although the finger is still over its square.
    left->SetEnabled(false);
    router.PointerMove(0, OnScreen({60, 50}));
    router.PointerUp(0, OnScreen({60, 50}));

    router.PointerDown(0, OnScreen({250, 50}));
    world.Destroy(&right->GetGameObject());
    // The frame lets the destruction take effect, so the move and release that follow find the
    // press target gone.
    world.Frame(1.0 / 60.0);
    router.PointerMove(0, OnScreen({260, 50}));
    router.PointerUp(0, OnScreen({260, 50}));

    EXPECT_EQ(log, (std::vector<std::string>{"Left down", "Right down"}));
}

// Two fingers are held at once under numbers 0 and 1; each keeps its own target and last position,
// so lifting one does not end the other's press or drag.
TEST_F(PointerRouterTest, PointersAreRoutedIndependently) {
    Listen(Square("Left", canvas->GetTransform(), {0, 0}));
    Listen(Square("Right", canvas->GetTransform(), {200, 0}));

    router.PointerDown(0, OnScreen({50, 50}));
    router.PointerDown(1, OnScreen({250, 50}));
    router.PointerMove(1, OnScreen({250, 60}));
    router.PointerUp(0, OnScreen({50, 50}));
    router.PointerUp(1, OnScreen({250, 60}));

    EXPECT_EQ(log, (std::vector<std::string>{"Left down", "Right down", "Right drag 0,7", "Left up",
                                             "Left click", "Right up", "Right click"}));
}

// The whole path on a frame timeline, as a finger on the phone drives it:
//   frame 1  finger down over the button   button pressed
//   frame 2  finger still down             nothing new
//   frame 3  finger lifted                 click
class PointerRouterInputTest : public PointerRouterTest {
protected:
    // The backend is shared by all code that reads Input, so the destructor clears it again and
    // the next test does not inherit this one.
    PointerRouterInputTest() { Input::SetBackend(input); }
    ~PointerRouterInputTest() override { Input::SetBackend(nullptr); }

    std::shared_ptr<VirtualInput> input = std::make_shared<VirtualInput>();
};

TEST_F(PointerRouterInputTest, AnEventSystemFeedsTheMouseToTheRouterEachFrame) {
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    Button* button = MakeButton("Button", {0, 0});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    // The state set here reaches the router only during world.Frame, where the EventSystem reads
    // it. The held second frame must not press again, and the click comes in the frame that sees
    // the release.
    input->SetPointer(OnScreen({50, 50}), true);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(button->IsPressed());
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 0);
    input->SetPointer(OnScreen({50, 50}), false);
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterInputTest, DisablingTheEventSystemCancelsAHeldFinger) {
    EventSystem* events = world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    Listen(Square("Pad", canvas->GetTransform(), {0, 0}));

    input->SetPointer(OnScreen({50, 50}), true);
    world.Frame(1.0 / 60.0);
    // The finger is still down over Pad when the system is disabled. The cancel sends the up that
    // ends the press but no click, and the following frame must not start a new press.
    events->SetEnabled(false);
    world.Frame(1.0 / 60.0);

    EXPECT_EQ(log, (std::vector<std::string>{"Pad down", "Pad up"})) << "a cancel is no tap";
    EXPECT_FALSE(router.IsPointerDown(PointerRouter::MOUSE_POINTER));
}

}  // namespace
