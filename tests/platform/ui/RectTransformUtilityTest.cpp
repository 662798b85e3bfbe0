/*
 * Checks the conversions between an element's layout and the screen: its rectangle, its scale, its
 * pivot and whether a point lies inside it. Layouts are written in reference pixels of a 720 x
 * 1280 canvas, and results are compared in screen pixels after multiplying by the canvas scale.
 * The later tests go the opposite way, from a screen point to local coordinates or to an anchored
 * position, and cover the cases of a zero scale, no camera and no canvas.
 */
#include "platform/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"

using namespace engine;

namespace {

class RectTransformUtilityTest : public UiFixture {};

void ExpectRect(const RectTransform::Rect& rect, RectTransform::Rect expected,
                const std::string& label) {
    EXPECT_NEAR(rect.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(rect.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(rect.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(rect.height, expected.height, 1e-3f) << label;
}

// The layout fields stand in the order lower anchor, upper anchor, pivot, anchored position and
// size delta; an empty layout gives a centred 100 x 100 square.
struct PlacementCase {
    std::string label;
    UiLayout layout;
    RectTransform::Rect reference;  // expected, in canvas reference pixels
};

TEST_F(RectTransformUtilityTest, WorldRectFollowsAnchorsAndPivotUnderTheCanvasScale) {
    // In the top band the anchors span the full 720, so a size delta of -40 gives a width of 680,
    // and a pivot on the top edge at 1280 - 10 = 1270 puts the bottom at 1070. The right-anchored
    // case has its pivot at (620, 640), from which a quarter of 80 and three quarters of 40 are
    // taken to reach (600, 610).
    const PlacementCase cases[] = {
        {"centred square", {}, {310.0f, 590.0f, 100.0f, 100.0f}},
        {"corner-anchored, pivot at its corner",
         {{0, 0}, {0, 0}, {0, 0}, {20, 40}, {200, 100}},
         {20.0f, 40.0f, 200.0f, 100.0f}},
        {"top band stretched across, pivot on its top edge",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 200}},
         {20.0f, 1070.0f, 680.0f, 200.0f}},
        {"right-anchored, pivot off-centre",
         {{1, 0.5f}, {1, 0.5f}, {0.25f, 0.75f}, {-100, 0}, {80, 40}},
         {600.0f, 610.0f, 80.0f, 40.0f}},
    };
    for (const PlacementCase& c : cases) {
        RectTransform* element = MakeElement(c.label, canvas->GetTransform(), c.layout);
        const Vector2 corner = OnScreen({c.reference.x, c.reference.y});
        // OnScreen only scales and adds no offset, so it serves for a size as well as for a point.
        const Vector2 size = OnScreen({c.reference.width, c.reference.height});
        ExpectRect(RectTransformUtility::WorldRect(*element), {corner.x, corner.y, size.x, size.y},
                   c.label);
    }
}

TEST_F(RectTransformUtilityTest, ChildrenAreLaidOutInTheirParentAndScaledWithIt) {
    RectTransform* parent = MakeElement("Parent", canvas->GetTransform(),
                                        {{0, 0}, {0, 0}, {0, 0}, {20, 40}, {200, 100}});
    RectTransform* corner = MakeElement("TopRightCorner", parent->GetTransform(),
                                        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
    // The parent's upper-right corner is (220, 140); a 50 x 50 child whose pivot is its own
    // upper-right corner therefore starts at (170, 90).
    ExpectRect(RectTransformUtility::WorldRect(*corner),
               {170 * SCALE, 90 * SCALE, 50 * SCALE, 50 * SCALE}, "corner child");

    // A panel grown to twice its size about its centre (as a pop-in tween does) carries its
    // children: 10 units right of its centre become 20 reference pixels.
    RectTransform* grown = MakeElement("Grown", canvas->GetTransform(), {});
    grown->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform* inside =
        MakeElement("Inside", grown->GetTransform(),
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 20}});
    // The child's centre is at 360 + 10 * 2 = 380 and its size doubles to 40, which puts its
    // corner at (360, 620).
    ExpectRect(RectTransformUtility::WorldRect(*inside),
               {360 * SCALE, 620 * SCALE, 40 * SCALE, 40 * SCALE}, "child of a scaled panel");
    EXPECT_EQ(RectTransformUtility::ScreenScale(*inside), Vector2(2 * SCALE, 2 * SCALE));
}

TEST_F(RectTransformUtilityTest, ScreenPointsMapToTheElementsPivotSpace) {
    RectTransform* cornerPivot = MakeElement("CornerPivot", canvas->GetTransform(),
                                             {{0, 0}, {0, 0}, {0, 0}, {20, 40}, {200, 100}});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *cornerPivot, OnScreen({120, 90}), nullptr, local));
    // Local coordinates count from the pivot in the element's own units: (120, 90) less the pivot
    // at (20, 40) is (100, 50).
    EXPECT_EQ(local, Vector2(100, 50));

    RectTransform* centred = MakeElement("Centred", canvas->GetTransform(), {});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *centred, OnScreen({310, 590}), nullptr, local));
    EXPECT_EQ(local, Vector2(-50, -50));

    // A zero scale on x cannot be undone, so no local point exists and the call has to return
    // false.
    centred->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *centred, OnScreen({310, 590}), nullptr, local));
}

TEST_F(RectTransformUtilityTest, ContainsCountsTheEdgesAndNothingBeyond) {
    RectTransform* centred = MakeElement("Centred", canvas->GetTransform(), {});
    // The square covers 310 to 410 across and 590 to 690 up; points on two opposite corners count
    // as inside, and one unit beyond on either axis counts as outside.
    const struct {
        Vector2 reference;
        bool inside;
    } points[] = {
        {{360, 640}, true},  {{310, 590}, true},  {{410, 690}, true},
        {{309, 640}, false}, {{360, 691}, false}, {{411, 589}, false},
    };
    for (const auto& point : points) {
        EXPECT_EQ(
            RectTransformUtility::RectangleContainsScreenPoint(*centred, OnScreen(point.reference)),
            point.inside)
            << point.reference.x << ", " << point.reference.y;
    }
}

TEST_F(RectTransformUtilityTest, PlacingThePivotOnAScreenPointMovesTheAnchoredPosition) {
    RectTransform* grown = MakeElement("Grown", canvas->GetTransform(), {});
    grown->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform* marker = MakeElement("Marker", grown->GetTransform(), {});

    // The target is given in screen pixels, while the result is stored as an anchored position in
    // the scaled parent's units, so the distance is divided by the parent's screen scale.
    RectTransformUtility::SetPivotScreenPoint(*marker, {100.0f, 200.0f});

    const Vector2 pivot = RectTransformUtility::PivotScreenPoint(*marker);
    EXPECT_NEAR(pivot.x, 100.0f, 1e-3f);
    EXPECT_NEAR(pivot.y, 200.0f, 1e-3f);
    // 170 px left and 280 px down of the centre (270, 480), through a scale of 1.5 px/unit.
    EXPECT_NEAR(marker->AnchoredPosition().x, -170.0f / 1.5f, 1e-3f);
    EXPECT_NEAR(marker->AnchoredPosition().y, -280.0f / 1.5f, 1e-3f);
}

TEST_F(RectTransformUtilityTest, WithoutACameraAWorldPointIsAlreadyOnTheScreen) {
    // With a null camera x and y pass through unchanged and the depth of 5 is dropped.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {12.0f, 34.0f, 5.0f}),
              Vector2(12.0f, 34.0f));
}

TEST_F(RectTransformUtilityTest, AnElementOutsideAnyCanvasUsesTheScreenUnscaled) {
    GameObject* loose = world.CreateGameObject("Loose");
    RectTransform* element =
        MakeElement("Element", loose->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});
    // Without a canvas one layout unit is one screen pixel, so the expected numbers carry no
    // SCALE.
    ExpectRect(RectTransformUtility::WorldRect(*element), {10, 10, 20, 20}, "no canvas");
    EXPECT_EQ(RectTransformUtility::CanvasScaleFactor(*element), 1.0f);
}

}  // namespace
