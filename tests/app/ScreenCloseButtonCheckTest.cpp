/*
 * Builds a stored shop screen in a bare engine world, spoils one thing about it and compares the
 * text from ScreenCloseButtonCheck::WhyNotClosable with the expected reason. ScreenTemplate makes
 * the screen in its constructor and keeps pointers to the objects the cases spoil. The test walks
 * a table whose rows carry a name, a change to apply and a piece of the expected text. A fresh
 * World per row keeps one change from reaching the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ScreenCloseButtonCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseGUI.h"
#include "ui/CloseButton.h"

using namespace engine;
using NimloExtension::GUI::BaseGUI;
using NimloExtension::GUI::CloseButton;

namespace {

// A stored screen as content builds it: inactive root with its canvas and screen, a panel, and
// on the panel a round close button.
struct ScreenTemplate {
    // The root is switched off itself, while the panel and the close button stay active under it.
    // A stored screen must therefore count as closable with an inactive root, and the check has to
    // tell that apart from the inactive panel of the hidden case.
    explicit ScreenTemplate(World& world) {
        root = world.CreateTemplateObject("ShopGUI");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<BaseGUI>();
        root->SetActive(false);
        panel = world.CreateTemplateObject("Panel", &root->GetTransform());
        panel->AddComponent<RectTransform>()->SetSizeDelta({600.0f, 820.0f});
        close = world.CreateTemplateObject("CloseButton", &panel->GetTransform());
        close->AddComponent<RectTransform>()->SetSizeDelta({84.0f, 84.0f});
        close->AddComponent<Image>();
        close->AddComponent<Button>();
        close->AddComponent<CloseButton>();
    }

    GameObject* root;
    GameObject* panel;
    GameObject* close;
};

TEST(ScreenCloseButtonCheck, SaysWhyATapCannotCloseTheScreen) {
    struct Case {
        const char* name;
        std::function<void(World&, ScreenTemplate&)> breakIt;
        const char* why;  // empty: closable
    };
    const Case cases[] = {
        {"working", [](World&, ScreenTemplate&) {}, ""},
        {"no close button",
         [](World& world, ScreenTemplate& screen) {
             // Takes away the CloseButton component alone; the object keeps its Image and Button.
             world.Destroy(screen.close->GetComponent<CloseButton>());
         },
         "no close button"},
        {"hidden in the template",
         [](World&, ScreenTemplate& screen) { screen.panel->SetActive(false); }, "is hidden"},
        {"takes no taps",
         [](World&, ScreenTemplate& screen) {
             screen.close->GetComponent<Image>()->SetRaycastTarget(false);
         },
         "takes a tap"},
        {"not interactable",
         [](World&, ScreenTemplate& screen) {
             screen.close->GetComponent<Button>()->SetInteractable(false);
         },
         "not interactable"},
        {"no area",
         [](World&, ScreenTemplate& screen) {
             // One zero side is enough: 0 by 84 leaves nothing to hit.
             screen.close->GetComponent<RectTransform>()->SetSizeDelta({0.0f, 84.0f});
         },
         "no area"},
        {"closes a screen inside this one",
         [](World&, ScreenTemplate& screen) { screen.panel->AddComponent<BaseGUI>(); },
         "closes another screen"},
        {"no screen on the root",
         [](World& world, ScreenTemplate& screen) {
             world.Destroy(screen.root->GetComponent<BaseGUI>());
         },
         "no BaseGUI"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        World world;
        ScreenTemplate screen(world);
        given.breakIt(world, screen);
        world.Frame(1.0 / 60.0);  // destroys take effect at the end of a frame
        const std::string why = ScreenCloseButtonCheck::WhyNotClosable(*screen.root);
        // Every string contains the empty string, so a substring search would accept any answer
        // for the closable row; that row needs an exact comparison.
        if (std::string(given.why).empty()) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(given.why), std::string::npos) << why;
        }
    }
}

}  // namespace
