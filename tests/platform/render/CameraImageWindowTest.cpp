/*
 * Checks in a real window that a UI element can show what a second camera sees, by drawing frames
 * and looking at single pixels. The fixture builds two scenes in one world, far enough apart that
 * red pixels can only come from the stage. Each test draws through DrawFrames, then checks colours
 * at fixed window positions, the element's texture and the list of GL errors. Those positions
 * depend on the window size and on the canvas scaling chosen in SetUp.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/GameWindow.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/TestWindow.h"
#include "platform/render/UiWindowFixture.h"
#include "platform/ui/CameraImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr Color BACKGROUND{0.1f, 0.8f, 0.2f, 1.0f};
// Far below the floor, where the main camera never looks.
constexpr Vector3 STAGE{0, -500, 0};

// A real window, the main camera over the floor, a red box on a stage far below it with a
// camera of its own, and that camera's view in a 200 x 200 element in the middle of the UI
// (150 x 150 pixels on the 540 x 960 window).
class CameraImageWindowTest : public UiWindowFixture {
protected:
    void SetUp() override {
        UiWindowFixture::SetUp();
        // Without a window there is nothing to build on, so the scene is left out and view stays
        // null.
        if (IsSkipped() || !window) {
            return;
        }
        GameObject* eye = world.CreateGameObject("Main Camera");
        eye->SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        eye->GetTransform().SetPosition({0, 6, -8});
        eye->GetTransform().LookAt(Vector3::Zero());
        eye->AddComponent<Camera>();

        GameObject* box = world.CreateGameObject("Box");
        box->GetTransform().SetPosition(STAGE);
        PrimitivePart part;
        part.shape = PrimitiveShape::Box;
        part.color = Color::Red();
        box->AddComponent<PrimitiveModel>()->SetParts({part});
        GameObject* stageEye = world.CreateGameObject("Stage Camera");
        stageEye->GetTransform().SetPosition(STAGE + Vector3(0, 0, -3));
        stageEye->GetTransform().LookAt(STAGE);
        auto* stageCamera = stageEye->AddComponent<Camera>();
        stageCamera->SetFieldOfView(40);

        canvas->SetReferenceResolution({720, 1280});
        // Matching by width alone scales the UI by 540 / 720 = 0.75, which turns the element's 200
        // units into 150 pixels.
        canvas->SetMatchWidthOrHeight(0);
        GameObject* element = world.CreateGameObject("View", &canvas->GetTransform());
        element->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
        view = element->AddComponent<CameraImage>();
        view->SetCamera(stageCamera);
        // Square like the element, so the picture keeps its proportions when stretched from 128 to
        // 150 pixels.
        view->SetTextureSize(128, 128);
        view->SetBackground(BACKGROUND);
        // Clears errors left over from setup, so that the tests' own checks see only those raised
        // while drawing.
        GlRenderer::TakeErrors();
    }

    FrameImage DrawFrames(int frames) {
        FrameImage image;
        for (int i = 0; i < frames; ++i) {
            window->PollEvents(world);
            window->Render(world);
            // The last frame is read before Present, because the back buffer's contents are
            // undefined after a swap.
            if (i == frames - 1) {
                image = window->ReadFrame();
            }
            window->Present();
        }
        return image;
    }

    static bool Reddish(Color c) { return c.r > 0.4f && c.g < 0.2f && c.b < 0.2f; }
    // The tolerance of 0.05 per channel leaves room for rounding to 8-bit colour. With its green
    // of 0.8 the background can never pass as Reddish.
    static bool Background(Color c) {
        return std::abs(c.r - BACKGROUND.r) < 0.05f && std::abs(c.g - BACKGROUND.g) < 0.05f &&
               std::abs(c.b - BACKGROUND.b) < 0.05f;
    }

    CameraImage* view = nullptr;
};

TEST_F(CameraImageWindowTest, TheElementShowsWhatItsCameraSeesAndTheMainViewDoesNot) {
    const FrameImage image = DrawFrames(2);
    EXPECT_EQ(GlRenderer::TakeErrors(), std::vector<std::string>{});
    ASSERT_NE(view->Texture(), 0u);
    // The element spans pixels 195..345 across and 405..555 down.
    EXPECT_TRUE(Reddish(image.At(270, 480))) << "the box in the middle of the view";
    // Five pixels in from the element's corner at (195, 405), clear of the box in the middle.
    EXPECT_TRUE(Background(image.At(200, 410))) << "the view's background in its corner";
    EXPECT_FALSE(Background(image.At(185, 480))) << "nothing of the view outside the element";
    int redOutside = 0;
    for (int y = 0; y < image.height; y += 8) {
        for (int x = 0; x < image.width; x += 8) {
            // The element's bounds widened by five pixels on each side, so blended edge pixels
            // don't count as outside.
            const bool inElement = x >= 190 && x <= 350 && y >= 400 && y <= 560;
            redOutside += !inElement && Reddish(image.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(redOutside, 0) << "the main camera never sees the stage";
}

TEST_F(CameraImageWindowTest, AHiddenElementDrawsNothingAndGivesItsTextureBack) {
    // One frame with the element visible comes first, so that hiding it happens after the view has
    // been drawn.
    DrawFrames(1);
    view->GetGameObject().SetActive(false);
    const FrameImage image = DrawFrames(1);
    EXPECT_FALSE(Reddish(image.At(270, 480)));
    EXPECT_FALSE(Background(image.At(200, 410)));
    EXPECT_EQ(view->Texture(), 0u);
    EXPECT_EQ(GlRenderer::TakeErrors(), std::vector<std::string>{});
}

}  // namespace
