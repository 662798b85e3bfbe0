/*
 * Checks where a vertical layout group puts its children and how tall it makes itself. A fixture
 * builds one group under the scaled canvas; a test then sets the layout's options, runs a frame so
 * the layout takes effect, and reads the rectangles back in reference pixels. The parameterised
 * test covers padding, spacing, alignment, width control and height fitting from a fresh group,
 * while the last test changes the children of a live group between frames. Expected y values count
 * up from the group's bottom edge, although the children stack from the top down.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// A rectangle in the canvas's reference pixels, lower-left corner and size.
struct ReferenceRect {
    float x, y, width, height;
};

// A 300 x 500 group at the canvas's lower-left corner with three children: A (100 x 50),
// B (100 x 60, switched off) and C (200 x 80, pivot in its middle).
class VerticalLayoutGroupTest : public UiFixture {
protected:
    // Anchors, pivot and position are all zero, so the group's lower-left corner is the canvas's
    // own, and positions within the group equal canvas reference pixels. Without that, the
    // expected rectangles would need an offset.
    VerticalLayoutGroupTest() {
        group = MakeElement("Group", canvas->GetTransform(),
                            {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 500}});
        layout = group->GetGameObject().AddComponent<VerticalLayoutGroup>();
        // A pivots on its upper-left corner while C keeps the default centre, and both keep
        // centred anchors. The expected rectangles hold only if the layout allows for pivot and
        // anchors when it places a child.
        a = MakeElement("A", group->GetTransform(), {.pivot = {0, 1}, .sizeDelta = {100, 50}});
        b = MakeElement("B", group->GetTransform(), {.sizeDelta = {100, 60}});
        // B stays in the hierarchy but must take neither height nor a spacing gap; if it were
        // counted, C would land 60 units plus one spacing lower in the top-aligned cases.
        b->GetGameObject().SetActive(false);
        c = MakeElement("C", group->GetTransform(), {.sizeDelta = {200, 80}});
    }

    // WorldRect answers in screen pixels, so dividing by SCALE undoes the canvas scaling: a width
    // of 75 on screen is 75 / 0.75 = 100 reference pixels.
    static ReferenceRect InReference(const RectTransform& element) {
        const RectTransform::Rect onScreen = RectTransformUtility::WorldRect(element);
        return {onScreen.x / SCALE, onScreen.y / SCALE, onScreen.width / SCALE,
                onScreen.height / SCALE};
    }

    // The tolerance of 0.001 reference pixels absorbs float rounding from the scaling there and
    // back. The element's name is added to each failure, since one test checks several elements.
    static void ExpectAt(const RectTransform& element, ReferenceRect expected) {
        const ReferenceRect actual = InReference(element);
        const std::string name = element.GetGameObject().Name();
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
        EXPECT_NEAR(actual.width, expected.width, 1e-3f) << name;
        EXPECT_NEAR(actual.height, expected.height, 1e-3f) << name;
    }

    RectTransform* group = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr;
};

// One row of the table: the options to set, then the results to expect. Rows are filled by
// position, so the order of the fields matters; the friend function is no member and takes no
// slot.
struct LayoutCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and made of
    // letters and digits only.
    std::string name;
    // GoogleTest finds this overload when it prints a parameter and shows the name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const LayoutCase& given, std::ostream* out) { *out << given.name; }
    float left, right, top, bottom, spacing;
    ChildAlignment alignment;
    bool controlWidth, fitHeight;
    // Stays at the 500 the fixture gave unless fitHeight is set; then it is padding plus active
    // children plus gaps.
    float groupHeight;
    ReferenceRect expectedA, expectedC;
};

class VerticalLayoutGroupCaseTest : public VerticalLayoutGroupTest,
                                    public ::testing::WithParamInterface<LayoutCase> {};

// The options are set before the only frame, so the rectangles show a first layout made with all
// of them at once.
TEST_P(VerticalLayoutGroupCaseTest, StacksActiveChildrenTopDownInsideThePadding) {
    const LayoutCase& given = GetParam();
    layout->SetPadding(given.left, given.right, given.top, given.bottom);
    layout->SetSpacing(given.spacing);
    layout->SetAlignment(given.alignment);
    layout->SetControlsChildWidth(given.controlWidth);
    layout->SetFitsHeightToContent(given.fitHeight);
    world.Frame(1.0 / 60.0);

    ExpectAt(*a, given.expectedA);
    ExpectAt(*c, given.expectedC);
    EXPECT_NEAR(InReference(*group).height, given.groupHeight, 1e-3f);
    // The group's pivot is at its bottom, so a fitted height must move the top edge and leave y at
    // 0.
    EXPECT_NEAR(InReference(*group).y, 0.0f, 1e-3f) << "the group's pivot stays put";
}

// First row: A's y is 500 - 30 - 50 = 420 and C's is 420 - 5 - 80 = 335. Second: the content is 50
// + 10 + 80 = 140, so 360 is left and half of it, 180, lies below C; each child is centred by its
// own width, (300 - 100) / 2 = 100 for A. Third: the controlled width is 300 - 10 - 20 = 270, and
// C rests on the bottom with A on top of it at 80. Fourth: the height is 30 + 50 + 5 + 80 + 40 =
// 205, which puts A at 205 - 30 - 50 = 125.
INSTANTIATE_TEST_SUITE_P(VerticalLayoutGroup, VerticalLayoutGroupCaseTest,
                         ::testing::Values(LayoutCase{"UpperLeftWithPaddingAndSpacing",
                                                      10,
                                                      20,
                                                      30,
                                                      40,
                                                      5,
                                                      ChildAlignment::UpperLeft,
                                                      false,
                                                      false,
                                                      500,
                                                      {10, 420, 100, 50},
                                                      {10, 335, 200, 80}},
                                           LayoutCase{"MiddleCenterSharesTheRoomLeft",
                                                      0,
                                                      0,
                                                      0,
                                                      0,
                                                      10,
                                                      ChildAlignment::MiddleCenter,
                                                      false,
                                                      false,
                                                      500,
                                                      {100, 270, 100, 50},
                                                      {50, 180, 200, 80}},
                                           LayoutCase{"LowerRightWithControlledWidth",
                                                      10,
                                                      20,
                                                      0,
                                                      0,
                                                      0,
                                                      ChildAlignment::LowerRight,
                                                      true,
                                                      false,
                                                      500,
                                                      {10, 80, 270, 50},
                                                      {10, 0, 270, 80}},
                                           LayoutCase{"HeightFittedToTheContent",
                                                      10,
                                                      20,
                                                      30,
                                                      40,
                                                      5,
                                                      ChildAlignment::UpperLeft,
                                                      false,
                                                      true,
                                                      205,
                                                      {10, 125, 100, 50},
                                                      {10, 40, 200, 80}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VerticalLayoutGroupTest, LaysOutAgainWhenChildrenComeGoOrResize) {
    layout->SetPadding(0, 0, 10, 10);
    layout->SetSpacing(5);
    layout->SetFitsHeightToContent(true);
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(InReference(*group).height, 10 + 50 + 5 + 80 + 10, 1e-3f);

    // Three changes fall between two frames: a new last child, a child switched on and a child
    // resized. A single frame must pick up all of them.
    RectTransform* d = MakeElement("D", group->GetTransform(), {.sizeDelta = {100, 100}});
    b->GetGameObject().SetActive(true);
    a->SetSizeDelta({100, 70});
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(InReference(*group).height, 10 + 70 + 5 + 60 + 5 + 80 + 5 + 100 + 10, 1e-3f);
    // From the new height of 345, B's y is 345 - 10 - 70 - 5 - 60 = 200. D is last, so it rests on
    // the bottom padding of 10.
    ExpectAt(*b, {0, 200, 100, 60});
    ExpectAt(*d, {0, 10, 100, 100});

    // Two frames pass before the check, so the layout has one frame to spare in noticing the
    // removal. C's height and one gap go, 345 - 85 = 260, and D stays at 10 because the fitted
    // group shrinks from the top.
    world.Destroy(&c->GetGameObject());
    world.Frame(1.0 / 60.0);
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(InReference(*group).height, 10 + 70 + 5 + 60 + 5 + 100 + 10, 1e-3f);
    ExpectAt(*d, {0, 10, 100, 100});
}

}  // namespace
