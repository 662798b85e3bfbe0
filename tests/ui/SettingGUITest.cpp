/*
 * Builds a settings screen template by hand whose `buttonSprites` holds one sprite instead of two,
 * shows it through a `GUIController`, and checks both the logged complaint and the sound switch.
 * Control runs from the shelved template through `ShowGUI` to the screen instance, whose clicks
 * land in `DataManager`. The preferences are a process-wide pointer to an in-memory store, so they
 * are set before the world exists and cleared after it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/GUIController.h"
#include "ui/GuiFixture.h"
#include "ui/GuiName.h"
#include "ui/SettingGUI.h"

using namespace engine;
using namespace gui_test;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

namespace {

// A settings screen whose content gives the switches fewer than their two looks: it says so,
// naming the screen, and its switches still flip their settings.
TEST(SettingGUI, SwitchesWithoutBothLooksAreReportedAndStillFlipTheirSettings) {
    const std::unique_ptr<PreferenceStore> save = PreferenceStore::InMemory();
    PlayerPrefs::Use(save.get());
    {
        // The inner block destroys the world and its components while `save` is still installed;
        // the pointer is cleared only afterwards.
        World world;
        TemplateShelf shelf;
        LogCapture logs;
        auto* data = world.CreateGameObject("Data")->AddComponent<DataManager>();
        GameObject& root = MakeScreenTemplate<SettingGUI>(world, "SettingGUI", AnimKind::None);
        GameObject* sound = world.CreateTemplateObject("Sound", &root.GetTransform());
        auto* look = sound->AddComponent<Image>();
        SetField(*root.GetComponent<SettingGUI>(), "soundButton",
                 Ref<Button>(sound->AddComponent<Button>()));
        VectorSprite off;
        SetField(*root.GetComponent<SettingGUI>(), "buttonSprites",
                 std::vector<VectorSprite*>{&off});
        look->SetSprite(&off);
        shelf.Put("gui/SettingGUI", root);
        auto* controller = world.CreateGameObject("GUIController")->AddComponent<GUIController>();

        controller->ShowGUI(GuiName::Setting);
        RunFrames(world, 2);
        const std::vector<std::string> warnings = logs.Warnings();
        // Exactly one warning is allowed, so a complaint repeated on the second frame would fail
        // here. `ASSERT` also guards the indexing of `warnings[0]` below.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(
            warnings[0].find("SettingGUI on 'GUIController/SettingGUI' needs two buttonSprites"),
            std::string::npos)
            << warnings[0];

        auto& screen = *static_cast<SettingGUI*>(controller->GetGUI(GuiName::Setting));
        // The handler is called directly, so no `Button` event is involved. Two clicks take the
        // setting from on to off and back.
        screen.OnClickSoundButton();
        EXPECT_FALSE(data->IsOnSound());
        EXPECT_FALSE(screen.ShowsOn(screen.SoundButton()));
        screen.OnClickSoundButton();
        EXPECT_TRUE(data->IsOnSound());
    }
    PlayerPrefs::Use(nullptr);
}

}  // namespace
