#include <gtest/gtest.h>

#include "platform/render/UiWindowFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

using namespace engine;

namespace {

// In a real window: a red bar three times as tall as the masked viewport it lies in, on a
// canvas whose reference size is the window's own, so reference pixels are screen pixels.
class UiMaskWindowTest : public UiWindowFixture {
protected:
    void SetUp() override {
        UiWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        viewport = Element("Viewport", canvas->GetTransform(), {200, 300}, {200, 200});
        mask = viewport->GetGameObject().AddComponent<RectMask2D>();
        RectTransform* bar = Element("Bar", viewport->GetTransform(), {50, -200}, {100, 600});
        bar->GetGameObject().AddComponent<Image>()->SetColor({1, 0, 0, 1});
    }

    RectTransform* viewport = nullptr;
    RectMask2D* mask = nullptr;
};

TEST_F(UiMaskWindowTest, AMaskedSubtreeIsDrawnOnlyInsideTheMask) {
    const FrameImage clipped = DrawFrame();
    EXPECT_TRUE(IsRed(Pixel(clipped, 300, 310)));
    EXPECT_TRUE(IsRed(Pixel(clipped, 300, 490)));
    EXPECT_FALSE(IsRed(Pixel(clipped, 300, 290))) << "below the viewport";
    EXPECT_FALSE(IsRed(Pixel(clipped, 300, 510))) << "above the viewport";

    mask->SetEnabled(false);
    const FrameImage whole = DrawFrame();
    EXPECT_TRUE(IsRed(Pixel(whole, 300, 150)));
    EXPECT_TRUE(IsRed(Pixel(whole, 300, 650)));
}

}  // namespace
