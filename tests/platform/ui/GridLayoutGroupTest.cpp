/*
 * Checks where a grid layout puts its children and how high it makes itself. The fixture only
 * builds the group and its children; placement and height are settled by world.Frame, so the tests
 * that read them change their settings first, run a frame and then compare. The last test hands
 * the same group to a scroll view, which depends on the height the grid has given itself.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 300-wide group hung from the canvas's upper-left corner, three 80 x 50 cells a row with
// 10 x 5 spacing, and children A, B (switched off), C (pivot in its middle), D and E.
class GridLayoutGroupTest : public UiFixture {
protected:
    GridLayoutGroupTest() {
        group = MakeElement("Group", canvas->GetTransform(),
                            {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 10}});
        grid = group->GetGameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({80, 50});
        grid->SetSpacing({10, 5});
        // Left 7, right 0, top 11, bottom 13: with four different values, a mixed-up side shows in
        // the expected positions or height.
        grid->SetPadding(7, 0, 11, 13);
        grid->SetConstraintCount(3);
        // The children's own sizes, such as 20 x 20 here and 300 x 300 for C, must give way to the
        // 80 x 50 cell, and their differing pivots must not shift the corner that ExpectAt
        // compares.
        a = MakeElement("A", group->GetTransform(), {.pivot = {0, 1}, .sizeDelta = {20, 20}});
        b = MakeElement("B", group->GetTransform(), {});
        b->GetGameObject().SetActive(false);
        c = MakeElement("C", group->GetTransform(), {.sizeDelta = {300, 300}});
        d = MakeElement("D", group->GetTransform(), {});
        e = MakeElement("E", group->GetTransform(), {.pivot = {1, 0}});
    }

    // Lower-left corner and size in the canvas's reference pixels.
    static void ExpectAt(const RectTransform& element, float x, float y, float width,
                         float height) {
        // WorldRect answers in screen pixels, so each number is divided by SCALE before it is
        // compared with reference pixels.
        const RectTransform::Rect onScreen = RectTransformUtility::WorldRect(element);
        const auto& name = element.GetGameObject().Name();
        EXPECT_NEAR(onScreen.x / SCALE, x, 1e-3f) << name;
        EXPECT_NEAR(onScreen.y / SCALE, y, 1e-3f) << name;
        EXPECT_NEAR(onScreen.width / SCALE, width, 1e-3f) << name;
        EXPECT_NEAR(onScreen.height / SCALE, height, 1e-3f) << name;
    }

    RectTransform* group = nullptr;
    GridLayoutGroup* grid = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

TEST_F(GridLayoutGroupTest, FillsRowsLeftToRightFromTheUpperLeftAndFitsItsHeight) {
    world.Frame(1.0 / 60.0);

    // The switched-off B takes no cell, so A, C and D fill the first row at x = 7 + n * (80 + 10),
    // that is 7, 97 and 187.
    ExpectAt(*a, 7, 1280 - 11 - 50, 80, 50);
    ExpectAt(*c, 97, 1280 - 11 - 50, 80, 50);
    ExpectAt(*d, 187, 1280 - 11 - 50, 80, 50);
    // E opens the second row, 11 + 50 + 5 = 66 below the group's top.
    ExpectAt(*e, 7, 1280 - 66 - 50, 80, 50);
    // Two rows, their spacing and the paddings; the top edge stays where it hangs.
    ExpectAt(*group, 0, 1280 - 129, 300, 129);
}

TEST_F(GridLayoutGroupTest, LaysOutAgainWhenChildrenComeOrGo) {
    world.Frame(1.0 / 60.0);
    b->GetGameObject().SetActive(true);
    // With B back and two columns the rows are A B, C D and E, so E's row starts 11 + 2 * (50 + 5)
    // = 121 below the top.
    grid->SetConstraintCount(2);
    world.Frame(1.0 / 60.0);
    ExpectAt(*b, 97, 1280 - 11 - 50, 80, 50);
    ExpectAt(*e, 7, 1280 - 121 - 50, 80, 50);
    EXPECT_NEAR(grid->ContentHeight(), 11 + 13 + 3 * 50 + 2 * 5, 1e-3f);

    for (RectTransform* gone : {a, b, c, d, e}) {
        world.Destroy(&gone->GetGameObject());
    }
    world.Frame(1.0 / 60.0);
    world.Frame(1.0 / 60.0);
    EXPECT_NEAR(grid->ContentHeight(), 11 + 13, 1e-3f) << "an empty grid keeps its paddings";
}

TEST_F(GridLayoutGroupTest, ColumnCountIsKeptToWhatAScreenHolds) {
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->Columns(), 1);
    grid->SetConstraintCount(1'000'000);
    EXPECT_EQ(grid->Columns(), GridLayoutGroup::MAX_COLUMNS);
}

TEST_F(GridLayoutGroupTest, AScrollRectScrollsTheGridItLaysOut) {
    RectTransform* view =
        MakePanel("View", canvas->GetTransform(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 60}});
    group->GetTransform().SetParent(&view->GetTransform(), false);
    auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
    scroll->SetContent(group);
    // The group is built 10 high; this frame fits it to 129, which leaves 129 - 60 = 69 to scroll
    // in the 60-high view.
    world.Frame(1.0 / 60.0);

    scroll->SetVerticalNormalizedPosition(0.0f);
    world.Frame(1.0 / 60.0);
    // Scrolled to the end: the grid's bottom meets the view's.
    EXPECT_NEAR(RectTransformUtility::WorldRect(*group).y / SCALE, 1280 - 60, 1e-2f);
}

}  // namespace
