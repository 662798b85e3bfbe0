/*
 * Checks how GUIController loads screens by name, shows and hides them, and answers the back key.
 * Templates go on the shelf under "gui/" and the screen's name; the first show, hide or GetGUI of
 * a name creates the screen as a child of the controller, and later calls reuse it from ListGuis.
 * The log lines tell a load from an opening, so the tests count them to prove reuse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "ui/CloseButton.h"
#include "ui/GUIController.h"
#include "ui/GuiFixture.h"
#include "ui/GuiName.h"

using namespace engine;
using namespace gui_test;
using NimloExtension::GUI::BaseGUI;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

namespace {

// Found by its type's name, as the engine's camera component will be.
class Camera : public Behaviour {};

class GUIControllerTest : public ::testing::Test {
protected:
    GUIController& MakeController() {
        return *world.CreateGameObject("GUIController")->AddComponent<GUIController>();
    }

    World world;
    TemplateShelf shelf;
    LogCapture logs;
};

TEST_F(GUIControllerTest, SetUpKeepsTheDisplayAwake) {
    // Another value first, so the expectation shows that creating the controller changed it.
    Screen::SetSleepTimeout(0);
    MakeController();
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NEVER_SLEEP);
}

TEST_F(GUIControllerTest, HideOfANeverShownScreenLoadsItOnceAsAnInactiveNamedChild) {
    // The template has another name and is active, so the instance's name and its inactive state
    // must come from the controller.
    shelf.Put("gui/SettingGUI", MakeScreenTemplate(world, "Settings Layout", AnimKind::None,
                                                   /*active=*/true));
    GUIController& controller = MakeController();

    controller.HideGUI(GuiName::Setting);
    BaseGUI* screen = controller.GetGUI(GuiName::Setting);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen->GetGameObject().Name(), "SettingGUI");
    EXPECT_EQ(screen->GetTransform().Parent(), &controller.GetTransform());

    controller.ShowGUI(GuiName::Setting);
    // Passing parameters takes the path that does not log the opening, so the two shows leave one
    // line.
    controller.ShowGUI(GuiName::Setting, {42});
    EXPECT_EQ(controller.GetGUI(GuiName::Setting), screen) << "the loaded screen is reused";
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(logs.Count("[GuiController] Instantiate GUI: SettingGUI"), 1);
    EXPECT_EQ(logs.Count("[GuiController] Open gui: SettingGUI"), 1)
        << "only the show without parameters logs";
    EXPECT_EQ(controller.ListGuis().size(), 1u);
}

TEST_F(GUIControllerTest, UnknownScreenIsReportedByEveryShowAndHideAndNothingIsStored) {
    GUIController& controller = MakeController();
    const std::vector<std::function<void()>> operations = {
        [&] { controller.ShowGUI("NoSuchGUI"); },
        [&] { controller.ShowGUI("NoSuchGUI", {}); },
        [&] { controller.HideGUI("NoSuchGUI"); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        operations[i]();
        // Each operation adds one error, so the count is i + 1. A missing screen is reported again
        // at each attempt, not just the first.
        EXPECT_EQ(logs.Count("[GuiController] Not exist GUI: NoSuchGUI", LogLevel::Error),
                  static_cast<int>(i + 1))
            << "operation " << i;
    }
    EXPECT_EQ(logs.Count("[GuiController] Open gui: NoSuchGUI"), 0);
    EXPECT_TRUE(controller.ListGuis().empty());
    EXPECT_EQ(controller.GetGUI("NoSuchGUI"), nullptr);
}

TEST_F(GUIControllerTest, TemplateWithoutAScreenComponentIsReportedByItsPath) {
    // The template can be found but has no BaseGUI, so this is a different error from an unknown
    // name.
    shelf.Put("gui/ShopGUI", *world.CreateTemplateObject("ShopGUI"));
    GUIController& controller = MakeController();
    controller.ShowGUI(GuiName::Shop);
    EXPECT_EQ(logs.Count("[GuiController] The template GUI/ShopGUI has no screen component (a "
                         "BaseGUI) on its root",
                         LogLevel::Error),
              1);
    EXPECT_TRUE(controller.ListGuis().empty());
}

TEST_F(GUIControllerTest, DestroyedScreenIsLoadedAgainInItsPlace) {
    shelf.Put("gui/ShopGUI", MakeScreenTemplate(world, "Shop", AnimKind::None));
    shelf.Put("gui/UpgradesGUI", MakeScreenTemplate(world, "Upgrades", AnimKind::None));
    GUIController& controller = MakeController();
    BaseGUI* shop = controller.GetGUI(GuiName::Shop);
    // GetGUI loads a screen without opening it. Upgrades goes in second, so the list order can be
    // checked after the reload.
    controller.GetGUI(GuiName::Upgrade);
    world.Destroy(&shop->GetGameObject());
    // The destruction is carried out in this frame, so the old shop pointer must not be used after
    // it.
    world.Frame(FRAME);

    BaseGUI* reloaded = controller.GetGUI(GuiName::Shop);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->IsAlive());
    EXPECT_EQ(logs.Count("[GuiController] Instantiate GUI: ShopGUI"), 2);
    ASSERT_EQ(controller.ListGuis().size(), 2u);
    // Still two entries with the shop first: the new screen took over the old entry and was not
    // added at the end.
    EXPECT_EQ(controller.ListGuis()[0].first, "ShopGUI");
}

TEST_F(GUIControllerTest, HideAllClosesEveryLoadedScreen) {
    shelf.Put("gui/ShopGUI", MakeScreenTemplate(world, "Shop", AnimKind::None));
    shelf.Put("gui/MartIncomeGUI", MakeScreenTemplate(world, "Income", AnimKind::Scale));
    GUIController& controller = MakeController();
    controller.ShowGUI(GuiName::Shop);
    controller.ShowGUI(GuiName::MartIncome);
    // Gives the scale animation of the income screen time to finish opening; the same wait after
    // HideAllGUI lets it finish closing before the object's state is checked.
    RunFrames(world, 30);
    controller.HideAllGUI();
    RunFrames(world, 30);
    for (const auto& [name, screen] : controller.ListGuis()) {
        EXPECT_FALSE(screen->IsOpenning()) << name;
        EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << name;
    }
}

TEST_F(GUIControllerTest, ScreensDrawWithTheMainCameraOfTheScene) {
    shelf.Put("gui/ShopGUI", MakeScreenTemplate(world, "Shop", AnimKind::None));
    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    GUIController& controller = MakeController();
    EXPECT_EQ(controller.MainCamera().Get(), camera);
    // The screen is only loaded here, not shown, so its canvas must be given the camera at
    // loading.
    EXPECT_EQ(controller.GetGUI(GuiName::Shop)->MainCanvas()->WorldCamera().Get(), camera);
}

// A screen template with a close button on its panel.
GameObject& WithCloseButton(World& world, GameObject& screen) {
    // Needs a child called "Panel" in the template. The screen is returned so that the call can
    // wrap MakeScreenTemplate directly.
    GameObject* close =
        world.CreateTemplateObject("CloseButton", screen.GetTransform().Find("Panel"));
    close->AddComponent<Button>();
    close->AddComponent<NimloExtension::GUI::CloseButton>();
    return screen;
}

// Escape closes the screen opened last, one per press; a screen without a close button (the
// loading screen) stays, and so do the ones under it.
TEST_F(GUIControllerTest, TheBackActionClosesTheTopmostScreenThatHasACloseButton) {
    // Shared ownership lets the test press keys on the same object that Input reads from.
    auto keys = std::make_shared<VirtualInput>();
    Input::SetBackend(keys);
    shelf.Put("gui/ShopGUI",
              WithCloseButton(world, MakeScreenTemplate(world, "Shop", AnimKind::None)));
    shelf.Put("gui/SettingGUI",
              WithCloseButton(world, MakeScreenTemplate(world, "Settings", AnimKind::None)));
    shelf.Put("gui/LoadingGUI", MakeScreenTemplate(world, "Loading", AnimKind::None));
    GUIController& controller = MakeController();
    const auto back = [&] {
        // Press and release both come before the frames, so one call is a single tap and the key
        // is not held down.
        keys->Press(KeyCode::Escape);
        keys->Release(KeyCode::Escape);
        RunFrames(world, 2);
    };
    // GetGUI would load a missing screen, so this is asked only about screens already shown.
    const auto open = [&](const char* name) { return controller.GetGUI(name)->IsOpenning(); };

    controller.ShowGUI(GuiName::Setting);
    // Shown after Setting, which makes it the topmost and so the one that the first press closes.
    controller.ShowGUI(GuiName::Shop);
    back();
    EXPECT_FALSE(open(GuiName::Shop)) << "opened last";
    EXPECT_TRUE(open(GuiName::Setting));

    controller.ShowGUI(GuiName::Loading);
    back();
    // Loading has no close button, so the press has no effect: it neither closes Loading nor
    // reaches Setting beneath it.
    EXPECT_TRUE(open(GuiName::Loading));
    EXPECT_TRUE(open(GuiName::Setting)) << "the loading screen covers it";

    // Setting is topmost again and has a close button, so in the next press the pause is all that
    // keeps it open.
    controller.HideGUI(GuiName::Loading);
    world.SetPaused(PauseReason::CoveredByAd, true);
    back();
    EXPECT_TRUE(open(GuiName::Setting)) << "the key went to the ad over the game";
    world.SetPaused(PauseReason::CoveredByAd, false);
    // The same press now closes Setting, which shows that the pause was what had held it back.
    back();
    EXPECT_FALSE(open(GuiName::Setting));
    // With no screen left open, a further press must do no harm, and TopmostOpen answers null.
    back();
    EXPECT_EQ(controller.TopmostOpen(), nullptr);
    // The backend is process-wide, so it is detached before the next test.
    Input::SetBackend(nullptr);
}

}  // namespace
