/*
 * Checks the small helpers for lists, child layout, vectors, UI rectangles, JSON and dates, one
 * group of tests per helper. Most of them feed a table of inputs to a static function and compare
 * the result. Scene objects come from a World local to each test, and the random tests set their
 * own seed so that their draws repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CanvasUIExtension.h"
#include "foundation/DateTimeExtension.h"
#include "foundation/JsonHelper.h"
#include "foundation/ListExtension.h"
#include "foundation/ObjectsSort.h"
#include "foundation/ReflectedField.h"
#include "foundation/TransformExtension.h"
#include "foundation/Vector3Extension.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

using namespace engine;
using NimloExtension::CanvasUIExtension;
using NimloExtension::ListExtension;
using NimloExtension::ObjectsSort;
using NimloExtension::SortMode;
using NimloExtension::TransformExtension;
using NimloExtension::Vector3Extension;

namespace {

// For a list of pointers, no element means nullptr, both when drawing and when popping. On a
// filled list PopLastElement removes what it returns, and the clone taken beforehand keeps all
// three entries.
TEST(ListExtension, EmptyListsGiveNoneAndLeaveTheListAlone) {
    World world;
    std::vector<GameObject*> none;
    EXPECT_EQ(ListExtension::RandomElement(none), nullptr);
    EXPECT_EQ(ListExtension::PopLastElement(none), nullptr);
    EXPECT_TRUE(none.empty());

    std::vector<int> stack{1, 2, 3};
    std::vector<int> copy = ListExtension::Clone(stack);
    EXPECT_EQ(ListExtension::PopLastElement(stack), 3);
    EXPECT_EQ(stack, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy, (std::vector<int>{1, 2, 3})) << "a clone does not follow its source";
}

TEST(ListExtension, RandomElementReachesEveryElement) {
    World world;
    Random::InitState(7);
    const std::vector<std::string> desks{"A", "B", "C"};
    std::vector<int> seen(desks.size());
    for (int i = 0; i < 300; ++i) {
        const std::string pick = ListExtension::RandomElement(desks);
        // Turns the name into an index, which works because the names are single letters running
        // on from A.
        ++seen[pick[0] - 'A'];
    }
    for (int count : seen) {
        // An even draw would give each about 100 of the 300. Half of that leaves room for chance
        // while still catching an element that is hardly reached.
        EXPECT_GT(count, 50);
    }
}

// The root and its children in creation order, which is the order the layout is expected to
// follow.
struct Row {
    GameObject* root;
    std::vector<Transform*> children;
};

Row MakeRow(World& world, int count) {
    Row row{world.CreateGameObject("Row"), {}};
    for (int i = 0; i < count; ++i) {
        Transform& child =
            world.CreateGameObject("Item", &row.root->GetTransform())->GetTransform();
        // Three different non-zero coordinates, so that an axis which was overwritten can be told
        // from one that was left alone.
        child.SetLocalPosition(Vector3(9.0f, 5.0f, 6.0f));
        row.children.push_back(&child);
    }
    return row;
}

// For n children at distance d the first one stands at 0 for First, at -(n - 1) * d / 2 for Middle
// and at -(n - 1) * d for Last. With three children 2 apart that is 0, -2 and -4, and each next
// child is 2 further on.
TEST(TransformExtension, ChildrenAreLaidOutFromTheStartOfTheirSortMode) {
    World world;
    struct Case {
        SortMode mode;
        float expected[3];
    };
    const Case cases[] = {
        {SortMode::First, {0.0f, 2.0f, 4.0f}},
        {SortMode::Middle, {-2.0f, 0.0f, 2.0f}},
        {SortMode::Last, {-4.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Each case gets fresh rows, because sorting changes the positions in place.
        Row row = MakeRow(world, 3);
        TransformExtension::SortChildByX(row.root->GetTransform(), c.mode, 2.0f);
        Row column = MakeRow(world, 3);
        TransformExtension::SortChildByZ(column.root->GetTransform(), c.mode, 2.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(row.children[i]->LocalPosition(), Vector3(c.expected[i], 5.0f, 6.0f))
                << static_cast<int>(c.mode) << " child " << i;
            EXPECT_EQ(column.children[i]->LocalPosition(), Vector3(9.0f, 5.0f, c.expected[i]))
                << static_cast<int>(c.mode) << " child " << i;
        }
    }
    // An even count has no child at the centre: four children 1 apart start at -1.5 and end at
    // 1.5.
    EXPECT_FLOAT_EQ(TransformExtension::GetStartPosBySortMode(SortMode::Middle, 4, 1.0f), -1.5f);

    Transform& item = *MakeRow(world, 1).children[0];
    TransformExtension::SetXLocalPos(item, -1.0f);
    EXPECT_EQ(item.LocalPosition(), Vector3(-1.0f, 5.0f, 6.0f));
}

// Covers all three outcomes for an axis. Y is sorted from -1 in steps of 1, Z keeps its 6 because
// forcing is switched off for it, and X, left at the component's defaults, drops from 9 to 0.
TEST(ObjectsSort, SortsTheChosenAxesAndZeroesTheForcedOnes) {
    World world;
    Row row = MakeRow(world, 3);
    ObjectsSort* sort = row.root->AddComponent<ObjectsSort>();
    SetReflectedField(*sort, "sortMode", SortMode::Middle);
    SetReflectedField(*sort, "sortByY", true);
    SetReflectedField(*sort, "distanceBetweenY", 1.0f);
    SetReflectedField(*sort, "forceSortZ", false);
    sort->Sort();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row.children[i]->LocalPosition(),
                  Vector3(0.0f, static_cast<float>(i) - 1.0f, 6.0f))
            << "child " << i;
    }
}

// A text that cannot be read gives the zero vector and no other signal, so a caller cannot tell it
// from a saved zero.
TEST(Vector3Extension, SavedVectorTextsReadBackAndAnythingElseGivesZero) {
    struct Case {
        const char* text;
        Vector3 expected;
    };
    // Brackets may be left out but must be closed once opened. Spaces, a plus sign and exponents
    // are accepted, and a fourth number is ignored. Fewer than three numbers, an empty part, nan,
    // or 1e40, which is beyond the range of a float, spoil the whole text.
    const Case cases[] = {
        {"(1.5, 2, -3)", {1.5f, 2.0f, -3.0f}},
        {"1.5,2,-3", {1.5f, 2.0f, -3.0f}},
        {"( 0.25 ,+4, 1e1 )", {0.25f, 4.0f, 10.0f}},
        {"(1, 2, 3, 4)", {1.0f, 2.0f, 3.0f}},
        {"", {}},
        {"()", {}},
        {"(1, 2)", {}},
        {"(1, 2, )", {}},
        {"(1, two, 3)", {}},
        {"(1, 2, 3", {}},
        {"(1 2, 3, 4)", {}},
        {"(nan, 0, 0)", {}},
        {"(1e40, 0, 0)", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3Extension::ToVector3(c.text), c.expected) << c.text;
    }
}

TEST(Vector3Extension, RandomPointsStayWithinTheirRangeOnEachAxis) {
    World world;
    Random::InitState(11);
    const Vector3 centre(10.0f, 0.0f, -5.0f);
    bool belowX = false;
    bool aboveX = false;
    for (int i = 0; i < 200; ++i) {
        const Vector3 point = Vector3Extension::GetRandomInRange(centre, 2.0f, 0.0f, 0.5f);
        EXPECT_GE(point.x, 8.0f);
        EXPECT_LE(point.x, 12.0f);
        EXPECT_FLOAT_EQ(point.y, 0.0f);
        EXPECT_GE(point.z, -5.5f);
        EXPECT_LE(point.z, -4.5f);
        belowX |= point.x < 10.0f;
        aboveX |= point.x > 10.0f;
    }
    // Without this a helper that returned the centre, or drew to one side of it, would still pass
    // the bounds.
    EXPECT_TRUE(belowX && aboveX);
}

// The anchored position is where the pivot sits, so changing the pivot alone would shift the
// rectangle. SetPivot has to move the anchored position by the same share of the size, and
// comparing RectIn before and after shows that it does.
TEST(CanvasUIExtension, MovingThePivotKeepsTheRectangleInPlace) {
    World world;
    // The badges have no parent, so RectIn is told the size to resolve the anchors against.
    // Stretched with a size delta of -20, a badge is 400 - 20 = 380 wide, and the shift must use
    // that width, not the delta.
    const Vector2 parentSize(400.0f, 200.0f);
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
    };
    const Case cases[] = {
        {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, {10.0f, 20.0f}},
        {"stretched, inset", {0.0f, 0.0f}, {1.0f, 1.0f}, {-20.0f, -10.0f}, {3.0f, 4.0f}},
        {"stretched across", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 60.0f}, {0.0f, -8.0f}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = world.CreateGameObject("Badge")->AddComponent<RectTransform>();
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        const RectTransform::Rect before = rect->RectIn(parentSize);
        CanvasUIExtension::SetPivot(rect, Vector2(0.0f, 0.0f));
        const RectTransform::Rect after = rect->RectIn(parentSize);
        EXPECT_EQ(rect->Pivot(), Vector2(0.0f, 0.0f)) << c.name;
        EXPECT_FLOAT_EQ(after.x, before.x) << c.name;
        EXPECT_FLOAT_EQ(after.y, before.y) << c.name;
        EXPECT_FLOAT_EQ(after.width, before.width) << c.name;
    }

    // From the centre to the bottom-left corner of a 100 x 50 badge: 50 left and 25 down.
    RectTransform* badge = world.CreateGameObject("Badge")->AddComponent<RectTransform>();
    badge->SetSizeDelta(Vector2(100.0f, 50.0f));
    badge->SetAnchoredPosition(Vector2(10.0f, 20.0f));
    CanvasUIExtension::SetPivot(badge, Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(badge->AnchoredPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(badge->AnchoredPosition().y, -5.0f);

    // A null rectangle has to be accepted quietly.
    CanvasUIExtension::SetPivot(nullptr, Vector2(0.0f, 0.0f));
}

TEST(CanvasUIExtension, SetAlphaKeepsTheColour) {
    World world;
    Image* icon = world.CreateGameObject("Icon")->AddComponent<Image>();
    icon->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    CanvasUIExtension::SetAlpha(icon, 0.25f);
    EXPECT_FLOAT_EQ(icon->GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(icon->GetColor().g, 0.4f);
    EXPECT_FLOAT_EQ(icon->GetColor().b, 0.6f);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 0.25f);
    // As with SetPivot, a null image must be ignored.
    CanvasUIExtension::SetAlpha(nullptr, 0.5f);
}

// The smallest type the JSON reader can fill: JsonFields pairs the name in the text with the
// member.
struct Shelf {
    int ProductID = 0;
    static auto JsonFields() { return std::tuple{JsonField{"ProductID", &Shelf::ProductID}}; }
};

TEST(JsonHelper, ReadsABareArrayAndNamesTheFaultyElement) {
    const auto read = JsonHelper::GetJsonArray<Shelf>("[{\"ProductID\":3},{\"ProductID\":5}]");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.value.size(), 2u);
    EXPECT_EQ(read.value[1].ProductID, 5);

    // The second element carries a string where an integer belongs. The error names it by its
    // zero-based index and field, and the good first element is dropped too, so a failed read
    // leaves no partial list.
    const auto bad = JsonHelper::GetJsonArray<Shelf>("[{\"ProductID\":3},{\"ProductID\":\"x\"}]");
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.value.empty());
    EXPECT_EQ(bad.error, "array[1].ProductID: expected an integer");
    EXPECT_FALSE(JsonHelper::GetJsonArray<int>("not json").ok);
}

TEST(DateTimeExtension, IsDayAfterComparesCalendarDaysOnly) {
    struct Case {
        DateTime current;
        DateTime compare;
        bool expected;
    };
    // Two seconds across midnight count as a later day, while almost 24 hours within one day do
    // not. The rows around month and year ends have the 1st following the 31st, so comparing the
    // day of the month alone would get them wrong.
    const Case cases[] = {
        {DateTime(2024, 3, 2, 0, 0, 1), DateTime(2024, 3, 1, 23, 59, 59), true},
        {DateTime(2024, 3, 1, 23, 59, 59), DateTime(2024, 3, 1, 0, 0, 0), false},
        {DateTime(2024, 4, 1, 0, 0, 0), DateTime(2024, 3, 31, 0, 0, 0), true},
        {DateTime(2025, 1, 1, 0, 0, 0), DateTime(2024, 12, 31, 0, 0, 0), true},
        {DateTime(2024, 3, 31, 0, 0, 0), DateTime(2024, 4, 1, 0, 0, 0), false},
        {DateTime(2024, 12, 31, 0, 0, 0), DateTime(2025, 1, 1, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtension::IsDayAfter(c.current, c.compare), c.expected)
            << c.current.ToIso8601() << " after " << c.compare.ToIso8601();
    }
}

}  // namespace
