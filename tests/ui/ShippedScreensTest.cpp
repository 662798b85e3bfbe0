/*
 * Opens and closes six named screens in turn, using the templates in the content directory and one
 * world and controller for all of them. Each screen has 60 frames to finish opening and 60 to
 * switch itself off. The log is captured across the whole run and examined once at the end.
 */
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GUIController.h"
#include "ui/GuiFixture.h"
#include "ui/GuiName.h"

using namespace engine;
using namespace gui_test;
using NimloExtension::GUI::BaseGUI;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

namespace {

// Serves the shipped content to Resources for one test.
struct ResourcesFrom {
    // `Resources` keeps a raw pointer to the source, so the source must outlive this object.
    explicit ResourcesFrom(ResourceSource& source) { Resources::SetSource(&source); }
    ~ResourcesFrom() { Resources::SetSource(nullptr); }
};

TEST(ShippedScreens, EveryScreenNameOpensAndClosesFromItsTemplate) {
    World world;
    ContentLibrary library(CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr);
    // Declared after `library`, hence destroyed before it: `Resources` lets go of the library
    // while it still exists.
    ResourcesFrom resources(library);
    LogCapture logs;
    auto* controller = world.CreateGameObject("GUIController")->AddComponent<GUIController>();

    for (const char* name : {GuiName::Setting, GuiName::Shop, GuiName::Upgrade, GuiName::PhoneOrder,
                             GuiName::MartIncome, GuiName::Loading}) {
        controller->ShowGUI(name);
        BaseGUI* screen = controller->GetGUI(name);
        ASSERT_NE(screen, nullptr) << name;
        RunFrames(world, 60);
        EXPECT_TRUE(screen->GetGameObject().ActiveSelf()) << name;
        EXPECT_FALSE(screen->IsAnimating()) << name << " finished opening";
        EXPECT_NE(screen->MainCanvas(), nullptr) << name;
        controller->HideGUI(name);
        RunFrames(world, 60);
        EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << name;
    }
    // Anything logged above or below `Info` fails the test, even when every screen opened and
    // closed correctly.
    for (const LogLine& line : logs.lines) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
}

}  // namespace
