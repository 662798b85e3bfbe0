/*
 * Checks that the loading screen covers the view at once when shown, and fades out before it
 * deactivates when hidden. SetUp shelves a template under the loading screen's path, and the
 * controller supplies the screen from it. The tests act through ShowGUI and HideGUI, step frames,
 * and read the two alphas and the active flag.
 */
#include <gtest/gtest.h>

#include "flow/LoadingGUI.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GUIController.h"
#include "ui/GuiFixture.h"
#include "ui/GuiName.h"

using namespace engine;
using namespace gui_test;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

namespace {

// A loading screen whose background and caption start half transparent, so a test sees
// Show make them opaque.
class LoadingGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built without a GUIAnim, so the fade seen in these tests is the screen's own work on its
        // graphics list.
        GameObject& root = MakeScreenTemplate<LoadingGUI>(world, "LoadingGUI", AnimKind::None,
                                                          /*active=*/true);
        auto* background = root.AddComponent<Image>();
        GameObject* caption = world.CreateTemplateObject("Caption", &root.GetTransform());
        auto* text = caption->AddComponent<Text>();
        background->SetAlpha(0.5f);
        text->SetAlpha(0.5f);
        SetField(*root.GetComponent<LoadingGUI>(), "graphics",
                 std::vector<Ref<Graphic>>{background, text});
        shelf.Put("gui/LoadingGUI", root);
        controller = world.CreateGameObject("GUIController")->AddComponent<GUIController>();
    }

    LoadingGUI& Screen() { return *static_cast<LoadingGUI*>(controller->GetGUI(GuiName::Loading)); }
    // Background first, then caption.
    std::vector<float> Alphas() {
        return {Screen().GetComponent<Image>()->GetAlpha(), Screen()
                                                                .GetTransform()
                                                                .Find("Caption")
                                                                ->GetGameObject()
                                                                .GetComponent<Text>()
                                                                ->GetAlpha()};
    }
    bool Active() { return Screen().GetGameObject().ActiveSelf(); }

    // Declared before the shelf and so destroyed after it: the shelf stops serving the templates
    // before the world that owns them goes away.
    World world;
    TemplateShelf shelf;
    LogCapture logs;
    GUIController* controller = nullptr;
};

// t = 0 hide starts the fade; 0.25 s half faded; 0.5 s transparent and deactivated.
TEST_F(LoadingGUITest, ShowCoversAtOnceAndHideFadesOutThenDeactivates) {
    controller->ShowGUI(GuiName::Loading);
    EXPECT_TRUE(Active());
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f}));

    controller->HideGUI(GuiName::Loading);
    EXPECT_TRUE(Active()) << "visible while it fades";
    RunFrames(world, 15);
    EXPECT_NEAR(Alphas()[0], 0.5f, 1e-4);
    EXPECT_NEAR(Alphas()[1], 0.5f, 1e-4);
    EXPECT_TRUE(Active());
    RunFrames(world, 15);
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FALSE(Active());
}

TEST_F(LoadingGUITest, PausedGameIsStillUncoveredAfterHalfASecondOfRealTime) {
    controller->ShowGUI(GuiName::Loading);
    // With time stopped, a fade on scaled time would never advance. The 30 frames finish it only
    // if it runs on unscaled time.
    world.SetTimeScale(0.0);
    RunFrames(world, 1);
    controller->HideGUI(GuiName::Loading);
    RunFrames(world, 30);
    EXPECT_FALSE(Active());
}

TEST_F(LoadingGUITest, ShowDuringTheFadeKeepsTheViewCovered) {
    controller->ShowGUI(GuiName::Loading);
    controller->HideGUI(GuiName::Loading);
    RunFrames(world, 15);
    controller->ShowGUI(GuiName::Loading);
    // Twice the length of a fade, so a fade that outlived the second show would have had time to
    // clear the alphas and deactivate the screen.
    RunFrames(world, 60);
    EXPECT_TRUE(Active());
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_TRUE(Screen().IsOpenning());
}

TEST_F(LoadingGUITest, HideOfAScreenNeverShownDeactivatesItWithoutAFade) {
    controller->HideGUI(GuiName::Loading);
    EXPECT_FALSE(Active());
    // The count covers every tween, so zero shows that no fade was started, not just that none is
    // visible yet.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

}  // namespace
