/*
 * Runs AutoMatchCanvas at four screen sizes, each in a fresh world, and reads the canvas's match
 * value as soon as the component is added.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "ui/AutoMatchCanvas.h"

using namespace engine;

namespace {

TEST(AutoMatchCanvas, ScreensWiderThanTheLayoutFitByHeightOthersByWidth) {
    struct Case {
        int width, height;
        float match;
    };
    // The width divided by the height decides: 1080x2400 gives 0.45, below the layout's 0.5625, so
    // 0; 768x1024 gives 0.75, so 1.
    const Case cases[] = {
        {540, 960, 0.0f},    // exactly the 9:16 layout
        {1080, 2400, 0.0f},  // a tall phone
        {768, 1024, 1.0f},   // a tablet
        {1920, 1080, 1.0f},  // a landscape desktop window
    };
    // The screen size is shared by the whole process, so it is put back for later tests.
    const int savedWidth = Screen::Width();
    const int savedHeight = Screen::Height();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        World world;
        GameObject* object = world.CreateGameObject("Canvas");
        auto* canvas = object->AddComponent<Canvas>();
        // Neither expected result, so a component that left the value alone would fail every case.
        canvas->SetMatchWidthOrHeight(0.5f);
        object->AddComponent<NimloExtension::UI::AutoMatchCanvas>();
        EXPECT_EQ(canvas->MatchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    }
    Screen::SetSize(savedWidth, savedHeight);
}

}  // namespace
