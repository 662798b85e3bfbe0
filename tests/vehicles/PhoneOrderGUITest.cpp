/*
 * Checks the phone order screen from the shipped content, opened by name through the GUI
 * controller with an order as its argument. The screen fills its lines and reward from that order,
 * follows later updates through the car customer's static event, and reports a collect with a
 * multiplier through its own static event, which the fixture records. A second fixture adds a fake
 * ad service, so a test can choose when and how the ad ends. Both events outlive a single test, so
 * listeners must be gone by the end of it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/ScreenSnapshot.h"
#include "goods/ProductData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/FakeAdMediationClient.h"
#include "services/RewardedAdService.h"
#include "support/LogCapture.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/CarRequirementItem.h"
#include "vehicles/PhoneOrderGUI.h"

using namespace engine;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;
using Order = std::vector<ProductRequirement>;
using test_support::LogCapture;

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int SECOND = 60;  // frames

// A line that wants nothing must give 0 and not divide by its total of zero. The other rows are
// current over total, such as 1 of 4 giving 0.25.
TEST(CarRequirementItemProgress, IsTheShareHandedOverAndNothingForALineWantingNothing) {
    ProductData bread;
    const struct {
        int current;
        int total;
        float fill;
    } cases[] = {{0, 4, 0.0f}, {1, 4, 0.25f}, {2, 3, 2.0f / 3.0f}, {4, 4, 1.0f}, {0, 0, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CarRequirementItem::Progress({&bread, c.current, c.total}), c.fill)
            << c.current << " of " << c.total;
    }
}

// Serves the shipped content to Resources while it lives.
struct ResourcesFrom {
    // Ties the global source to this object's lifetime. In the fixture it is declared after the
    // library, so it is destroyed first and Resources never points at a library that is gone.
    explicit ResourcesFrom(ResourceSource& source) { Resources::SetSource(&source); }
    ~ResourcesFrom() { Resources::SetSource(nullptr); }
};

// The shipped phone screen, opened by name through the GUI controller as a car spot opens it,
// with three products priced 4, 6 and 5. Every collect the screen reports is recorded.
class PhoneOrderScreen : public ::testing::Test {
protected:
    // The body runs after all members are built, so the world, the library and the controller
    // already exist when the store is put in use and the prices are set.
    PhoneOrderScreen() {
        PlayerPrefs::Use(store.get());
        bread.SetID(1);
        bread.SetPrice(4);
        juice.SetID(2);
        juice.SetPrice(6);
        milk.SetID(3);
        milk.SetPrice(5);
        PhoneOrderGUI::OnCollect.AddListener(
            this, [this](float multiplier) { collects.push_back(multiplier); });
    }
    ~PhoneOrderScreen() override {
        // The world quits first, while the store is still in use and the listener still attached.
        // The listener captures this fixture and the event is static, so it must be removed before
        // the fixture goes.
        world.Quit();
        PhoneOrderGUI::OnCollect.RemoveListener(this);
        PlayerPrefs::Use(nullptr);
    }

    // Passes the order as the screen's single argument and runs one second of frames, so the
    // opening has ended before a test looks at the screen.
    void Open(const Order& order) {
        controller->ShowGUI(GuiName::PhoneOrder, {order});
        Frames(SECOND);
    }
    void Hide() {
        controller->HideGUI(GuiName::PhoneOrder);
        Frames(SECOND);
    }
    // Presses the button by invoking its click event, after checking that a player could press it.
    // A failed assertion here leaves this helper only, and the test itself goes on.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
        ASSERT_TRUE(button->Interactable()) << button->GetGameObject().Path();
        button->onClick.Invoke();
        Frames(SECOND);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    PhoneOrderGUI& Screen() {
        auto* screen = controller->GetGUI(GuiName::PhoneOrder);
        EXPECT_NE(screen, nullptr);
        return *screen->GetComponent<PhoneOrderGUI>();
    }
    bool IsOpen() { return Screen().IsOpenning(); }
    Button* Collect() { return Screen().CollectButton(); }
    Button* MultipleCollect() { return Screen().MultipleCollectButton(); }
    // The lines on show, as "count fill" each.
    std::vector<std::string> ShownLines() {
        std::vector<std::string> shown;
        // The screen keeps lines it no longer needs, so hidden ones are skipped. A line without a
        // progress bar prints -1.00, which matches no expected fill.
        for (const Ref<RequirementItem>& line : Screen().SpawnedItems()) {
            if (line && line->GetGameObject().ActiveSelf()) {
                const Image* bar = line->GetComponent<CarRequirementItem>()->ProgressImage();
                shown.push_back(fmt::format("{} {:.2f}", line->QuantityText(),
                                            bar ? bar->FillAmount() : -1.0f));
            }
        }
        return shown;
    }

    // Declared first, so the save and the products outlive the world's objects.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    ProductData bread, juice, milk;
    World world;
    ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr};
    ResourcesFrom resources{library};
    GUIController* controller =
        world.CreateGameObject("GUIController")->AddComponent<GUIController>();
    std::vector<float> collects;
};

TEST_F(PhoneOrderScreen, AnUnfinishedOrderCannotBeCollectedButOffersItsWholeValue) {
    LogCapture logs;
    Open({{&bread, 3, 3}, {&juice, 4, 4}, {&milk, 1, 4}});
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"3/3 1.00", "4/4 1.00", "1/4 0.25"}));
    EXPECT_FALSE(Collect()->Interactable());
    EXPECT_FALSE(MultipleCollect()->Interactable());
    // The reward counts the wanted quantities, so the milk line adds 4 x 5 although one was handed
    // over. The amount shown is what the complete order would bring.
    EXPECT_EQ(Screen().RewardText(), "560") << "(3 x 4 + 4 x 6 + 4 x 5) x 10";
    EXPECT_TRUE(logs.Warnings().empty());
}

// The car spot raises its order after every hand-over; the open screen follows it.
TEST_F(PhoneOrderScreen, TheLastHandOverMakesTheOrderCollectable) {
    Order order{{&bread, 3, 3}, {&juice, 3, 4}};
    Open(order);
    ASSERT_FALSE(Collect()->Interactable());
    order[1].CurrentQuantity = 4;
    // Raised directly, with no car in the scene. No frame runs before the checks, so the screen
    // has to update its lines and buttons inside the event call.
    CarCustomer::OnUpdateRequirements.Invoke(order);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"3/3 1.00", "4/4 1.00"}));
    EXPECT_TRUE(Collect()->Interactable());
    EXPECT_TRUE(MultipleCollect()->Interactable());
}

TEST_F(PhoneOrderScreen, CollectReportsOnceAndCloses) {
    Open({{&bread, 3, 3}, {&juice, 4, 4}});
    // (3 x 4 + 4 x 6) x 10 = 360. The amount on show is for a single collect, and the report
    // carries just the multiplier 1.
    EXPECT_EQ(Screen().RewardText(), "360");
    Tap(Collect());
    EXPECT_EQ(collects, (std::vector<float>{1.0f}));
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf()) << "closed to its end";
}

TEST_F(PhoneOrderScreen, WithoutAnAdServiceTheTripleCollectIsAtOnce) {
    Open({{&bread, 3, 3}, {&juice, 4, 4}});
    // With no ad to wait for, the tap itself must lead to the report of 3 and to closing.
    Tap(MultipleCollect());
    EXPECT_EQ(collects, (std::vector<float>{3.0f}));
    EXPECT_FALSE(IsOpen());
}

TEST_F(PhoneOrderScreen, AShorterOrderHidesTheSurplusLinesAndKeepsThem) {
    Open({{&bread, 0, 3}, {&juice, 1, 4}, {&milk, 2, 4}});
    // A copy of the references, kept to compare with the list after later openings.
    const std::vector<Ref<RequirementItem>> made = Screen().SpawnedItems();
    ASSERT_EQ(made.size(), 3u);
    Hide();
    Open({{&milk, 4, 4}, {&bread, 0, 3}});
    // Lines are reused by position and not by product: the first one showed bread before and shows
    // milk now.
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"4/4 1.00", "0/3 0.00"}));
    EXPECT_EQ(Screen().SpawnedItems(), made) << "the same lines, reused";
    EXPECT_TRUE(made[2]) << "hidden, not destroyed";
    // (4 x 5 + 3 x 4) x 10 = 320, so the hidden third line no longer adds to the sum.
    EXPECT_EQ(Screen().RewardText(), "320");
    Hide();
    Open({{&bread, 0, 3}, {&juice, 0, 3}, {&milk, 0, 3}});
    EXPECT_EQ(ShownLines().size(), 3u);
    EXPECT_EQ(Screen().SpawnedItems(), made);
}

TEST_F(PhoneOrderScreen, TheListIsLaidOutAndSizedAfterEveryOpening) {
    Open({{&bread, 0, 3}, {&juice, 1, 4}});
    auto* lines = Screen().SpawnedItems()[0]->GetTransform().Parent();
    auto* layout = lines->GetGameObject().GetComponent<VerticalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    // Switched off by hand, so the check after the next opening shows that opening turns it on
    // again. Without that, the added third line would not be placed.
    layout->SetEnabled(false);
    Hide();
    Open({{&bread, 0, 3}, {&juice, 1, 4}, {&milk, 0, 3}});
    EXPECT_TRUE(layout->Enabled());
    const float first =
        Screen().SpawnedItems()[0]->GetComponent<RectTransform>()->AnchoredPosition().y;
    const float third =
        Screen().SpawnedItems()[2]->GetComponent<RectTransform>()->AnchoredPosition().y;
    // Anchored y grows upwards, so the third line must have a smaller y than the first. The list's
    // height must equal what the layout measures for its content, or it would not match the lines
    // inside it.
    EXPECT_LT(third, first) << "stacked top to bottom";
    EXPECT_FLOAT_EQ(lines->GetGameObject().GetComponent<RectTransform>()->SizeDelta().y,
                    layout->ContentHeight());
}

TEST_F(PhoneOrderScreen, AnOpeningWithoutAnOrderShowsAnEmptyList) {
    LogCapture logs;
    controller->ShowGUI(GuiName::PhoneOrder);
    Frames(SECOND);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(Screen().RewardText(), "0");
    Hide();
    controller->ShowGUI(GuiName::PhoneOrder, {std::string("bread")});
    Frames(SECOND);
    EXPECT_TRUE(ShownLines().empty());
    // The capture covers both openings. An opening without an argument is allowed and an argument
    // of the wrong type is reported, which makes one warning in all.
    EXPECT_EQ(logs.Warnings().size(), 1u);
}

TEST_F(PhoneOrderScreen, TheConsoleScreenListsTheOpenOrder) {
    EXPECT_TRUE(ScreenSnapshot::Of(world, nullptr)["phoneOrder"].is_null()) << "nothing open";
    Open({{&juice, 1, 4}, {&milk, 3, 3}});
    // Lists the lines with product IDs and fills. The reward is (4 x 6 + 3 x 5) x 10 = 390, and
    // both buttons are off because the juice line is unfinished.
    EXPECT_EQ(ScreenSnapshot::Of(world, nullptr)["phoneOrder"], Json::parse(R"({
        "path": "GUIController/PhoneOrderGUI",
        "lines": [{"product": 2, "current": 1, "total": 4, "fill": 0.25},
                  {"product": 3, "current": 3, "total": 3, "fill": 1.0}],
        "reward": "390", "collect": false, "multipleCollect": false})"));
    Hide();
    EXPECT_TRUE(ScreenSnapshot::Of(world, nullptr)["phoneOrder"].is_null());
}

TEST_F(PhoneOrderScreen, TheScreenStopsFollowingCarsWhenDestroyed) {
    Open({{&bread, 3, 3}});
    // Makes sure that the screen was listening at all, since otherwise the last check would hold
    // without proving anything.
    ASSERT_FALSE(CarCustomer::OnUpdateRequirements.Empty());
    // The fixture's destructor calls Quit again, so a second call on the same world has to do no
    // harm.
    world.Quit();
    EXPECT_TRUE(CarCustomer::OnUpdateRequirements.Empty());
}

// The shipped screen with an ad service whose rewarded ad is loaded; the test decides how the
// ad ends.
class PhoneOrderScreenWithAds : public PhoneOrderScreen {
protected:
    void SetUp() override { StartRewardedAdService(world, client, logWasOn); }
    // The log switch is global. Its value was read when the fixture was built, before the service
    // started, and is put back here for the tests that follow.
    void TearDown() override { Debug::SetEnabled(logWasOn); }

    // Leaves the ad showing and unanswered, so the caller decides what happens next. It expects
    // one show and no collects, so a test that calls it repeatedly must clear both lists in
    // between.
    void AskForTheTripleCollect() {
        Tap(MultipleCollect());
        ASSERT_EQ(client.ShowCount(AdFormat::Rewarded), 1);
        ASSERT_EQ(client.shows.back().placement, "phone_call_multiple");
        ASSERT_TRUE(collects.empty()) << "nothing before the ad's answer";
    }

    const bool logWasOn = Debug::Enabled();
    FakeAdMediationClient client;
};

TEST_F(PhoneOrderScreenWithAds, AWatchedAdCollectsThreeTimesAndCloses) {
    Open({{&bread, 3, 3}, {&juice, 4, 4}});
    AskForTheTripleCollect();
    client.WatchToTheEnd(AdFormat::Rewarded);
    Frames(SECOND);
    EXPECT_EQ(collects, (std::vector<float>{3.0f}));
    EXPECT_FALSE(IsOpen());
}

TEST_F(PhoneOrderScreenWithAds, AnAdClosedEarlyCollectsNothingAndLeavesTheScreenOpen) {
    Open({{&bread, 3, 3}, {&juice, 4, 4}});
    AskForTheTripleCollect();
    // An ad ended early gives no reward. The order must stay collectable, so the player can still
    // take the single amount or try again.
    client.CloseEarly(AdFormat::Rewarded);
    Frames(SECOND);
    EXPECT_TRUE(collects.empty());
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Collect()->Interactable()) << "the plain collect is still there";
}

// The ad can end long after the tap. Its answer collects only while the screen still shows
// the order it was asked for; hand-overs to that order do not count as a change.
TEST_F(PhoneOrderScreenWithAds, ALateAdAnswerCollectsOnlyForTheOrderItWasAskedFor) {
    // The two orders share the bread product but differ in their lines, so replacing one by the
    // other is a real change of order.
    const Order asked{{&bread, 3, 3}, {&juice, 4, 4}};
    const Order nextCar{{&milk, 0, 3}, {&bread, 0, 4}};
    // Each case is something that happens while the ad is up, and whether its answer still counts.
    // Raising the same order again keeps the request valid, but closing and reopening ends it even
    // with equal contents, so comparing the orders alone would not be enough.
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
        bool collects;
    } cases[] = {
        {"nothing", [] {}, true},
        {"the same order raised again", [&] { CarCustomer::OnUpdateRequirements.Invoke(asked); },
         true},
        {"the car left", [this] { Hide(); }, false},
        {"the car left and another came",
         [&] {
             Hide();
             Open(nextCar);
         },
         false},
        {"the screen was closed and opened again",
         [&] {
             Hide();
             Open(asked);
         },
         false},
        {"another order replaced it on the open screen",
         [&] { CarCustomer::OnUpdateRequirements.Invoke(nextCar); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        Open(asked);
        // The ad of the pass before has been used up, so another must finish loading before the
        // triple collect can be asked for again.
        client.FinishLoad(AdFormat::Rewarded);
        // The passes share one screen and one client. Collects from the pass before go here, and
        // the shows are cleared after the ad has ended.
        collects.clear();
        LogCapture logs;
        AskForTheTripleCollect();
        c.happen();
        // Taken after the event and before the ad's answer. It is false when the car just left and
        // true when a screen was opened again, and a dropped answer must change neither.
        const bool openBefore = IsOpen();
        client.WatchToTheEnd(AdFormat::Rewarded);
        Frames(SECOND);
        client.shows.clear();
        // A dropped answer must be logged exactly once and an accepted one not at all, so a
        // refused collect can always be told from one that got lost.
        const int dropped = logs.Count(
            "GUIController/PhoneOrderGUI: the x3 ad ended after the order it was asked for left "
            "the screen, so nothing is collected");
        if (c.collects) {
            EXPECT_EQ(collects, (std::vector<float>{3.0f}));
            EXPECT_EQ(dropped, 0);
        } else {
            EXPECT_TRUE(collects.empty());
            EXPECT_EQ(dropped, 1);
            EXPECT_EQ(IsOpen(), openBefore) << "the screen is left as it was";
        }
        // Closes the screen where the case left it open, so the next pass begins with a fresh
        // opening.
        Hide();
    }
}

}  // namespace
