/*
 * Checks how DetailView judges the size of a part on screen, picks a mesh level from it and
 * decides whether the part shows at all. Most cases share one view from LookingDown, in
 * perspective or orthographic form, at a fixed height of 960 pixels. PixelsBetween measures the
 * drawn size independently from the projection matrix, which gives the estimate something to be
 * held against. A DetailView built without a view serves as the fallback case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/render/CameraView.h"
#include "platform/render/DetailView.h"

using namespace engine;

namespace {

constexpr int HEIGHT = 960;
constexpr float ASPECT = 540.0f / 960.0f;

// Looking down at the mart from above and behind, as the game's camera does.
CameraView LookingDown(bool orthographic) {
    const Vector3 eye{0, 14, -11};
    const Quaternion turn = Quaternion::LookRotation(Vector3(0, 0, 2) - eye);
    const Matrix4 projection = orthographic ? CameraView::Orthographic(6.0f, ASPECT, 0.3f, 100.0f)
                                            : CameraView::Perspective(50.0f, ASPECT, 0.3f, 100.0f);
    return {projection * CameraView::View(eye, turn), eye};
}

// How many pixels apart two world points are drawn.
float PixelsBetween(const CameraView& view, Vector3 a, Vector3 b) {
    float wa = 0.0f;
    float wb = 0.0f;
    const Vector3 ca = view.viewProjection.MultiplyPointClip(a, wa);
    const Vector3 cb = view.viewProjection.MultiplyPointClip(b, wb);
    // The clip coordinates are divided by w here. The result spans 2 across the screen, so half
    // the difference times 960 * 0.5625 = 540 gives pixels.
    const float dx = (ca.x / wa - cb.x / wb) * 0.5f * HEIGHT * ASPECT;
    const float dy = (ca.y / wa - cb.y / wb) * 0.5f * HEIGHT;
    return std::sqrt(dx * dx + dy * dy);
}

// The size judged must be the size drawn, for any camera: a part crossing the screen sideways
// is as wide as the projection makes it.
TEST(DetailView, JudgesAPartByThePixelsItCoversOnScreen) {
    for (bool orthographic : {false, true}) {
        const CameraView view = LookingDown(orthographic);
        const DetailView detail(view, HEIGHT);
        for (const Vector3 at : {Vector3(0, 0, 2), Vector3(-6, 1, 9), Vector3(4, 0, -3)}) {
            const float size = 0.3f;
            // The eye and its target both have x = 0, so the world's x axis runs straight across
            // the screen and the part is seen at its full width.
            const float drawn =
                PixelsBetween(view, at - Vector3(size / 2, 0, 0), at + Vector3(size / 2, 0, 0));
            EXPECT_NEAR(detail.PixelsAcross(at, size), drawn, drawn * 0.03f)
                << (orthographic ? "orthographic" : "perspective") << " at " << at.x << "," << at.z;
        }
    }
}

TEST(DetailView, TheSmallerAPartShowsTheCoarserItsMesh) {
    const DetailView detail(LookingDown(false), HEIGHT);
    const Vector3 middle{0, 0, 2};
    // Dividing a wanted pixel size by this gives the world size to ask for. At 50 pixels per unit,
    // 13 pixels would be a part 0.26 wide.
    const float pixelsPerUnit = detail.PixelsAcross(middle, 1.0f);
    struct Case {
        float pixels;
        // Higher is coarser: 2 stands for eight segments, 1 for twelve and 0 for full detail.
        int level;
    };
    // Eight segments keep within half a pixel up to 13.1 pixels across, twelve up to 29.3.
    const Case cases[] = {{2, 2}, {13, 2}, {14, 1}, {29, 1}, {30, 0}, {200, 0}};
    // A polygon of n segments strays from its circle by r * (1 - cos(pi / n)). For n = 8 that
    // reaches half a pixel at r = 6.57, or 13.1 across, so 13 and 14 fall on either side of the
    // switch.
    for (const Case& c : cases) {
        EXPECT_EQ(detail.LevelFor(middle, c.pixels / pixelsPerUnit), c.level)
            << c.pixels << " pixels";
    }
}

TEST(DetailView, WithoutAViewOrBehindTheEyeEverythingIsAtFullDetail) {
    EXPECT_EQ(DetailView().LevelFor({0, 0, 50}, 0.01f), 0);
    const DetailView detail(LookingDown(false), HEIGHT);
    // This point lies behind the eye at (0, 14, -11), where a projected size means nothing. A size
    // as small as 0.01 shows that full detail comes from the position.
    EXPECT_EQ(detail.LevelFor({0, 30, -40}, 0.01f), 0);
}

TEST(DetailView, LeavesOutOnlyWhatLiesWhollyOutOfSight) {
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool shows;
    };
    // The sphere of radius 45 contains (0, 0, 2), only 40 from its centre, which is the very point
    // looked at. The far case lies about 300 units along the line of sight, well past the far
    // plane at 100.
    const Case cases[] = {
        {"in the middle of the view", {0, 0, 2}, 0.2f, true},
        {"far off to the side", {40, 0, 2}, 0.2f, false},
        {"off to the side but reaching in", {40, 0, 2}, 45.0f, true},
        {"behind the eye", {0, 30, -40}, 0.2f, false},
        {"past the far plane", {0, -200, 200}, 0.2f, false},
    };
    for (bool orthographic : {false, true}) {
        const DetailView detail(LookingDown(orthographic), HEIGHT);
        for (const Case& c : cases) {
            EXPECT_EQ(detail.Shows(c.centre, c.radius), c.shows)
                << c.what << (orthographic ? ", orthographic" : ", perspective");
        }
    }
    // With no view to judge by, nothing may be left out, not even the point that counted as behind
    // the eye above.
    EXPECT_TRUE(DetailView().Shows({0, 30, -40}, 0.2f)) << "without a view";
}

}  // namespace
