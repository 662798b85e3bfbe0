#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/FrameImage.h"
#include "platform/render/GameWindow.h"
#include "platform/render/TestWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// In a real window: a red bar three times as tall as the masked viewport it lies in, on a
// canvas whose reference size is the window's own, so reference pixels are screen pixels.
class UiMaskWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!render_test::HasDisplay()) {
            GTEST_SKIP() << render_test::NO_DISPLAY;
        }
        std::string error;
        window = render_test::OpenWindow(error);
        ASSERT_TRUE(window) << error;
        canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
        viewport = Element("Viewport", canvas->GetTransform(), {200, 300}, {200, 200});
        mask = viewport->GetGameObject().AddComponent<RectMask2D>();
        RectTransform* bar = Element("Bar", viewport->GetTransform(), {50, -200}, {100, 600});
        bar->GetGameObject().AddComponent<Image>()->SetColor({1, 0, 0, 1});
    }

    void TearDown() override {
        window.reset();
        Screen::SetSize(540, 960);
    }

    RectTransform* Element(const char* name, Transform& parent, Vector2 corner, Vector2 size) {
        auto* rect = world.CreateGameObject(name, &parent)->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(corner);
        rect->SetSizeDelta(size);
        return rect;
    }

    FrameImage DrawFrame() {
        window->PollEvents(world);
        canvas->SetReferenceResolution(
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
        window->Render(world);
        FrameImage image = window->ReadFrame();
        window->Present();
        return image;
    }

    // Red at a point given from the screen's lower-left corner.
    static bool IsRed(const FrameImage& image, int x, int y) {
        const Color pixel = image.At(x, image.height - 1 - y);
        return pixel.r > 0.9f && pixel.g < 0.1f && pixel.b < 0.1f;
    }

    World world;
    std::unique_ptr<GameWindow> window;
    Canvas* canvas = nullptr;
    RectTransform* viewport = nullptr;
    RectMask2D* mask = nullptr;
};

TEST_F(UiMaskWindowTest, AMaskedSubtreeIsDrawnOnlyInsideTheMask) {
    const FrameImage clipped = DrawFrame();
    EXPECT_TRUE(IsRed(clipped, 300, 310));
    EXPECT_TRUE(IsRed(clipped, 300, 490));
    EXPECT_FALSE(IsRed(clipped, 300, 290)) << "below the viewport";
    EXPECT_FALSE(IsRed(clipped, 300, 510)) << "above the viewport";

    mask->SetEnabled(false);
    const FrameImage whole = DrawFrame();
    EXPECT_TRUE(IsRed(whole, 300, 150));
    EXPECT_TRUE(IsRed(whole, 300, 650));
}

}  // namespace
