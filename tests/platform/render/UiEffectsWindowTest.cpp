/*
 * Draws shadows and outlines in a real window and checks the pixels read back from each frame.
 * Tests place elements by their lower-left corner over a black backdrop, draw with DrawFrame, then
 * either probe single points or scan the whole frame with BoundsWhere. Effects are red while the
 * graphics are green or white, so a pixel's colour tells which of them was drawn there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/UiWindowFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Pixels, from the screen's lower-left corner, inclusive.
struct PixelBox {
    // Starts inside out, so the first matching pixel sets all four sides and a box without matches
    // keeps maxX at -1, which Empty reads.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool Empty() const { return maxX < 0; }
};

// On a black backdrop, so an effect's colour reads back as it was drawn.
class UiEffectsWindowTest : public UiWindowFixture {
protected:
    void SetUp() override {
        UiWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the canvas is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Element("Backdrop", {0, 0}, {2000, 2000})->AddComponent<Image>()->SetColor(Color::Black());
    }

    GameObject* Element(const char* name, Vector2 corner, Vector2 size) {
        return &UiWindowFixture::Element(name, canvas->GetTransform(), corner, size)
                    ->GetGameObject();
    }

    // The thresholds leave room for rounding but reject blended pixels, such as the soft edges of
    // letters.
    static bool IsGreen(Color pixel) { return pixel.g > 0.9f && pixel.r < 0.1f && pixel.b < 0.1f; }
    static bool IsWhite(Color pixel) { return pixel.r > 0.9f && pixel.g > 0.9f && pixel.b > 0.9f; }

    template <class Test>
    static PixelBox BoundsWhere(const FrameImage& image, Test test) {
        PixelBox box;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (test(Pixel(image, x, y))) {
                    box.minX = std::min(box.minX, x);
                    box.minY = std::min(box.minY, y);
                    box.maxX = std::max(box.maxX, x);
                    box.maxY = std::max(box.maxY, y);
                }
            }
        }
        return box;
    }

    FrameImage frame;
};

TEST_F(UiEffectsWindowTest, AShadowIsTheImageAgainUnderItOffsetInCanvasPixelsWithYUp) {
    GameObject* square = Element("Square", {100, 150}, {50, 50});
    square->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    auto* shadow = square->AddComponent<Shadow>();
    shadow->SetEffectColor({1, 0, 0, 1});
    shadow->SetEffectDistance({5, -5});

    for (const float canvasScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(canvasScale);
        // Points are given in canvas pixels: at scale 2, (152, 175) reads the screen pixel (304,
        // 350).
        const auto at = [&](float x, float y) {
            return Pixel(frame, static_cast<int>(x * canvasScale),
                         static_cast<int>(y * canvasScale));
        };
        frame = DrawFrame(canvasScale);
        // The image spans x 100..150 and y 150..200, its shadow x 105..155 and y 145..195. The
        // last two probes lie on the image's own top and left strips, which the shadow does not
        // reach.
        EXPECT_TRUE(IsGreen(at(125, 175))) << "the image covers its shadow";
        EXPECT_TRUE(IsRed(at(152, 175))) << "right of the image";
        EXPECT_TRUE(IsRed(at(125, 147))) << "below it";
        EXPECT_FALSE(IsRed(at(125, 198))) << "nothing above";
        EXPECT_FALSE(IsRed(at(102, 175))) << "nothing left";
    }
}

TEST_F(UiEffectsWindowTest, AShadowFadesWithItsGraphicOnlyWhenItUsesTheGraphicsAlpha) {
    GameObject* square = Element("Square", {100, 150}, {50, 50});
    square->AddComponent<Image>()->SetColor({0, 1, 0, 0.5f});
    auto* shadow = square->AddComponent<Shadow>();
    shadow->SetEffectColor({1, 0, 0, 1});
    shadow->SetEffectDistance({20, 0});

    frame = DrawFrame();
    // The shadow spans x 120..170, so x = 160 lies beyond the image and shows the shadow alone:
    // red 1 at the graphic's alpha 0.5 over black reads 0.5.
    EXPECT_NEAR(Pixel(frame, 160, 175).r, 0.5f, 0.05f);

    shadow->SetUseGraphicAlpha(false);
    frame = DrawFrame();
    EXPECT_TRUE(IsRed(Pixel(frame, 160, 175)));
}

TEST_F(UiEffectsWindowTest, AnOutlineRimsATextOnEverySideAndGoesWithItsOutline) {
    GameObject* label = Element("Label", {100, 300}, {300, 160});
    auto* text = label->AddComponent<Text>();
    text->SetText("HI");
    text->SetFontSize(96);
    text->SetColor(Color::White());
    auto* outline = label->AddComponent<Outline>();
    outline->SetEffectColor({1, 0, 0, 1});
    outline->SetEffectDistance({4, 4});

    frame = DrawFrame();
    const PixelBox letters = BoundsWhere(frame, IsWhite);
    const PixelBox rim = BoundsWhere(frame, IsRed);
    ASSERT_FALSE(letters.Empty());
    ASSERT_FALSE(rim.Empty());
    // Canvas and screen pixels match here, so the rim reaches 4 pixels past the letters; the 1
    // pixel of slack is for their soft edges.
    EXPECT_NEAR(rim.minX, letters.minX - 4, 1);
    EXPECT_NEAR(rim.maxX, letters.maxX + 4, 1);
    EXPECT_NEAR(rim.minY, letters.minY - 4, 1);
    EXPECT_NEAR(rim.maxY, letters.maxY + 4, 1);

    outline->SetEnabled(false);
    frame = DrawFrame();
    EXPECT_TRUE(BoundsWhere(frame, IsRed).Empty());
}

}  // namespace
