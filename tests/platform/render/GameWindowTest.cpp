#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/DetailView.h"
#include "platform/render/GameWindow.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/TestWindow.h"

using namespace engine;

namespace {

// A real window on the display (make test provides one with Xvfb), a camera above and behind the
// origin, and whatever models a test places.
class GameWindowTest : public ::testing::Test {
protected:
    World world;
    std::unique_ptr<GameWindow> window;
    Camera* camera = nullptr;

    void SetUp() override {
        if (!render_test::HasDisplay()) {
            GTEST_SKIP() << render_test::NO_DISPLAY;
        }
        std::string error;
        window = render_test::OpenWindow(error);
        ASSERT_TRUE(window) << error;
        GameObject* eye = world.CreateGameObject("Main Camera");
        eye->SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        eye->GetTransform().SetPosition({0, 6, -8});
        eye->GetTransform().LookAt(Vector3::Zero());
        camera = eye->AddComponent<Camera>();
        GlRenderer::TakeErrors();
    }

    void TearDown() override {
        window.reset();
        Screen::SetSize(540, 960);
    }

    void Place(PrimitiveShape shape, Vector3 position, Color color, float partHeight = 0.5f) {
        GameObject* object = world.CreateGameObject("Thing");
        object->GetTransform().SetPosition(position);
        PrimitivePart part;
        part.shape = shape;
        part.position = {0, partHeight, 0};
        part.color = color;
        object->AddComponent<PrimitiveModel>()->SetParts({part});
    }

    // Frames drawn as the game draws them; the last is captured before it is shown.
    FrameImage DrawFrames(int frames, RenderStats* stats = nullptr) {
        FrameImage image;
        for (int i = 0; i < frames; ++i) {
            window->PollEvents(world);
            const RenderStats drawn = window->Render(world);
            if (stats) {
                *stats = drawn;
            }
            if (i == frames - 1) {
                image = window->ReadFrame();
            }
            window->Present();
        }
        return image;
    }

    // The pixel a world point is drawn on, as the camera projects it for the UI.
    Color PixelAt(const FrameImage& image, Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(GameWindowTest, DrawsEachObjectInItsColourWhereTheCameraProjectsIt) {
    Place(PrimitiveShape::Box, {1.5f, 0, 0}, Color::Red());
    Place(PrimitiveShape::Sphere, {-1.5f, 0, 0}, Color::Blue());
    const FrameImage image = DrawFrames(3);

    EXPECT_EQ(GlRenderer::TakeErrors(), std::vector<std::string>{});
    ASSERT_EQ(image.width, Screen::Width());
    ASSERT_EQ(image.height, Screen::Height());
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 10u) << "the frame is (nearly) one colour";

    const Color box = PixelAt(image, {1.5f, 0.5f, 0});
    EXPECT_GT(box.r, 0.4f);
    EXPECT_LT(box.g, 0.15f);
    EXPECT_LT(box.b, 0.15f);
    const Color sphere = PixelAt(image, {-1.5f, 0.5f, 0});
    EXPECT_GT(sphere.b, 0.4f);
    EXPECT_LT(sphere.r, 0.15f);
    EXPECT_LT(sphere.g, 0.15f);
    const Color floor = PixelAt(image, {0, 0, -2});
    EXPECT_NEAR(floor.r, floor.g, 0.1f) << "the grey floor between them";
}

TEST_F(GameWindowTest, AShadowDarkensTheFloorUnderAModel) {
    // A ball held up above its object: the blob lies on the floor, in the camera's sight.
    Place(PrimitiveShape::Sphere, Vector3::Zero(), Color::White(), 1.5f);
    const FrameImage image = DrawFrames(1);
    const Color shaded = PixelAt(image, Vector3::Zero());
    const Color open = PixelAt(image, {2, 0, 0});
    EXPECT_LT(shaded.r, open.r * 0.8f);
    EXPECT_LT(shaded.g, open.g * 0.8f);
}

TEST_F(GameWindowTest, AFullMartCostsOneDrawPerShapeNotPerItem) {
    // All in sight, packed around the middle of the view.
    for (int i = 0; i < 300; ++i) {
        Place(PrimitiveShape::Box,
              {0.2f * static_cast<float>(i % 20) - 2, 0, 0.2f * static_cast<float>(i / 20) - 1},
              Color(0.9f, 0.6f, 0.2f));
    }
    RenderStats stats;
    DrawFrames(1, &stats);
    // The boxes, the floor, the shadow blobs.
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.instances, 300u + 1u + 300u);
    EXPECT_EQ(GlRenderer::TakeErrors(), std::vector<std::string>{});
}

// The instance buffers are kept between frames: a frame where nothing moved sends nothing,
// one where a good moved sends only that good and its blob, and it is drawn where it went.
TEST_F(GameWindowTest, OnlyWhatMovedIsSentAgainAndItIsDrawnWhereItWent) {
    for (int i = 0; i < 40; ++i) {
        Place(PrimitiveShape::Box, {static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)},
              Color(0.9f, 0.6f, 0.2f), 0.25f);
    }
    Place(PrimitiveShape::Box, {-2.5f, 0, -2}, Color::Red(), 0.25f);
    GameObject* moving = &world.FindObjectsOfType<PrimitiveModel>().back()->GetGameObject();
    RenderStats stats;
    DrawFrames(1, &stats);
    EXPECT_EQ(stats.uploadedInstances, stats.instances) << "the first frame sends everything";
    DrawFrames(1, &stats);
    EXPECT_EQ(stats.uploadedInstances, 0u);

    moving->GetTransform().SetPosition({2.5f, 0, -2});
    const FrameImage image = DrawFrames(1, &stats);
    EXPECT_EQ(stats.uploadedInstances, 2u) << "the box and its blob";
    const Color there = PixelAt(image, {2.5f, 0.5f, -2});
    EXPECT_GT(there.r, 0.4f);
    EXPECT_LT(there.g, 0.15f);
    const Color left = PixelAt(image, {-2.5f, 0.5f, -2});
    EXPECT_GT(left.g, 0.3f) << "the floor behind where it stood";
    EXPECT_EQ(GlRenderer::TakeErrors(), std::vector<std::string>{});
}

// Small goods far off are drawn with the coarse meshes and look the same as with the fine
// ones: their outlines differ by under half a pixel, so only pixels on an outline may change.
TEST_F(GameWindowTest, SmallGoodsDrawnCoarserChangeNoPixelInsideTheirOutlines) {
    for (int i = 0; i < 60; ++i) {
        const Vector3 at{static_cast<float>(i % 10) * 0.6f - 3, 0, static_cast<float>(i / 10)};
        Place(i % 2 ? PrimitiveShape::Sphere : PrimitiveShape::Cylinder, at,
              Color(0.3f + 0.01f * static_cast<float>(i), 0.7f, 0.3f), 0.15f);
        world.FindObjectsOfType<PrimitiveModel>().back()->GetTransform().SetLocalScale(
            {0.15f, 0.15f, 0.15f});
    }
    DrawFrames(1);
    const int width = Screen::Width();
    const int height = Screen::Height();
    const CameraView view =
        CameraView::OfMainCamera(static_cast<float>(width) / static_cast<float>(height));
    GlRenderer renderer;
    RenderScene scene;
    const auto draw = [&](const DetailView& detail) {
        scene.SetDetailView(detail);
        scene.Collect(world);
        scene.AddFloor();
        renderer.Draw(scene, view, width, height);
        return GlRenderer::ReadPixels(width, height);
    };
    const FrameImage fine = draw(DetailView());
    const FrameImage coarse = draw(DetailView(view, height));
    EXPECT_TRUE(scene.Opaque(PrimitiveShape::Sphere, 0).empty() &&
                scene.Opaque(PrimitiveShape::Cylinder, 0).empty())
        << "the goods took coarser meshes";

    const auto apart = [](const FrameImage& a, int ax, int ay, const FrameImage& b, int bx,
                          int by) {
        const Color ca = a.At(ax, ay);
        const Color cb = b.At(bx, by);
        return std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)}) >
               0.1f;
    };
    const auto onOutline = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, width - 1);
                const int ny = std::clamp(y + dy, 0, height - 1);
                if (apart(fine, x, y, fine, nx, ny)) {
                    return true;
                }
            }
        }
        return false;
    };
    int goodsPixels = 0;
    int changedInside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color pixel = fine.At(x, y);
            goodsPixels += pixel.g > pixel.b + 0.1f ? 1 : 0;
            changedInside += apart(fine, x, y, coarse, x, y) && !onOutline(x, y) ? 1 : 0;
        }
    }
    ASSERT_GT(goodsPixels, 1000) << "the goods are on screen";
    EXPECT_LE(changedInside, goodsPixels / 200);
    EXPECT_EQ(GlRenderer::TakeErrors(), std::vector<std::string>{});
}

}  // namespace
