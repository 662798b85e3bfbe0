/*
 * Draws real frames and reads their pixels back, to prove what covers what: the ad over the game
 * and the banner, the banner over the game. The game is painted plain red, so a red pixel means
 * that the game shows through. The render statistics tell the other half, whether the world was
 * drawn at all. Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/GameWindow.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/TestWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr Color GAME_RED{1.0f, 0.0f, 0.0f, 1.0f};

// The margins of 0.1 allow for small rounding between the colour set and the pixel read back.
bool IsGameRed(Color pixel) {
    return pixel.r > 0.9f && pixel.g < 0.1f && pixel.b < 0.1f;
}

// A real window in which the game's topmost screen (the loading screen's sorting order) is
// plain red all over, a crate in the world, and a test ad network with a rewarded ad and a
// banner loaded.
class TestAdScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!render_test::HasDisplay()) {
            // Skipping returns from SetUp and keeps the test body from running, but TearDown still
            // runs, with window and network null; resetting a null unique_ptr does nothing.
            GTEST_SKIP() << render_test::NO_DISPLAY;
        }
        std::string error;
        window = render_test::OpenWindow(error);
        ASSERT_TRUE(window) << error;

        GameObject* screen = world.CreateGameObject("LoadingGUI");
        screen->AddComponent<RectTransform>()->StretchAll();
        screen->AddComponent<Canvas>()->SetSortingOrder(100);
        GameObject* fill = world.CreateGameObject("Background", &screen->GetTransform());
        fill->AddComponent<RectTransform>()->StretchAll();
        fill->AddComponent<Image>()->SetColor(GAME_RED);
        PrimitivePart crate;
        crate.shape = PrimitiveShape::Box;
        // Gives the renderer something to count: the tests read stats.instances to tell whether
        // the world was drawn.
        world.CreateGameObject("Crate")->AddComponent<PrimitiveModel>()->SetParts({crate});

        network = std::make_unique<TestAdNetwork>(world, TestAdNetworkSettings{}, 5, false);
        network->Initialize("sdk-key", nullptr);
        Run(1);
        network->Load(AdFormat::Rewarded, "rewarded");
        network->CreateBanner("banner", BannerPosition::BottomCenter);
        Run(3);
        // A fatal failure here keeps the test body from running, so the tests can show the
        // rewarded ad without checking again.
        ASSERT_TRUE(network->IsReady(AdFormat::Rewarded, "rewarded"));
    }

    void TearDown() override {
        network.reset();
        window.reset();
        // The screen size is static and outlives this fixture, so it is set back for whatever test
        // runs next in the process.
        Screen::SetSize(540, 960);
    }

    void Run(double seconds) {
        // Rounds up to whole frames: 0.25 s is two frames, 0.3 s would be three. Steps of 1/8 add
        // up exactly in binary.
        for (double t = 0; t < seconds; t += 0.125) {
            world.Frame(0.125);
        }
    }

    FrameImage DrawFrame(RenderStats* stats = nullptr) {
        window->PollEvents(world);
        const RenderStats drawn = window->Render(world);
        if (stats) {
            *stats = drawn;
        }
        // Read before Present, because the contents of a back buffer are not guaranteed once it
        // has been swapped.
        FrameImage image = window->ReadFrame();
        window->Present();
        return image;
    }

    // Pixels on a 24 x 24 grid over the whole frame, edges included, that show the game.
    static int GameRedPixels(const FrameImage& image) {
        int red = 0;
        // Both indexes run from 0 through 24, which makes 25 x 25 = 625 samples. Multiplying
        // before dividing makes index 24 land exactly on the last pixel.
        for (int row = 0; row <= 24; ++row) {
            for (int column = 0; column <= 24; ++column) {
                red += IsGameRed(
                           image.At(column * (image.width - 1) / 24, row * (image.height - 1) / 24))
                           ? 1
                           : 0;
            }
        }
        return red;
    }

    World world;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<TestAdNetwork> network;
};

// Under the ad the world is not drawn at all, as a phone draws no game under a full-screen ad.
TEST_F(TestAdScreensRenderTest, AFullScreenAdCoversEveryGameScreenAndTheBannerAndHidesTheWorld) {
    RenderStats stats;
    // The baseline: without a count above zero here, the zero expected under the ad would prove
    // nothing.
    DrawFrame(&stats);
    ASSERT_GT(stats.instances, 0u);
    network->ShowBanner("banner");
    network->Show(AdFormat::Rewarded, "rewarded", "active buff");
    Run(0.25);
    const FrameImage image = DrawFrame(&stats);
    EXPECT_EQ(stats.instances, 0u);
    ASSERT_EQ(image.width, Screen::Width());
    EXPECT_EQ(GameRedPixels(image), 0) << "the game shows through the ad";
    // Two pixels above the lower edge, where the banner's strip lies. Black there would mean that
    // the strip was drawn over the ad.
    const Color bottom = image.At(image.width / 2, image.height - 2);
    EXPECT_GT(bottom.r + bottom.g + bottom.b, 0.2f) << "the black banner lies over the ad";

    Run(5);
    ASSERT_TRUE(network->CloseShowing());
    // No world frame runs between closing and drawing, so the world has to come back at once.
    DrawFrame(&stats);
    EXPECT_GT(stats.instances, 0u) << "the world stays hidden after the ad";
}

TEST_F(TestAdScreensRenderTest, TheBannerIsAFullWidthStripAlongTheBottomAboveTheGame) {
    network->ShowBanner("banner");
    Run(0.25);
    const FrameImage image = DrawFrame();
    // The strip takes 8% of the height: for 960 rows, 76.8 is cut to 76 and the top is row 884.
    // The samples 3 rows to either side, 881 and 887, leave room for that rounding.
    const int stripTop = image.height - static_cast<int>(image.height * 0.08f);
    for (int x : {0, image.width / 4, image.width - 1}) {
        SCOPED_TRACE(x);
        const Color strip = image.At(x, image.height - 2);
        EXPECT_LT(strip.r + strip.g + strip.b, 0.1f) << "not the black strip";
        EXPECT_TRUE(IsGameRed(image.At(x, stripTop - 3))) << "the strip is taller than 8%";
    }
    EXPECT_FALSE(IsGameRed(image.At(image.width / 4, stripTop + 3)));
}

}  // namespace
