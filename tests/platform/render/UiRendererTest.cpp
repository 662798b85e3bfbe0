/*
 * Draws canvases, images, vector sprites and text through UiRenderer into an ImGui draw list and
 * checks the vertices, without opening a window. Tests build a hierarchy under the fixture's
 * canvas, give each element its own colour, call DrawUi once and then find the element again by
 * that colour to check its bounds, area, vertex count or draw order. Tables of cases cover
 * layouts, fills and ways to hide an image. The draw list keeps growing between calls, so a test
 * that draws again clears it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "UiRendererFixture.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSprite.h"

using namespace engine;

namespace {

// Sprites are content assets without setters; tests write their fields as content does.
template <class V>
void SetField(VectorSprite& sprite, std::string_view name, V value) {
    // The cast below is unchecked, so V must be exactly the field's type: a glyph needs
    // std::string("$"), not a string literal. A wrong name ends only this helper, not the calling
    // test, though the test is still marked as failed.
    const FieldInfo* field = RecordType<VectorSprite>().FindField(name);
    ASSERT_TRUE(field) << name;
    *static_cast<V*>(field->address(&sprite)) = value;
}

struct LayoutCase {
    std::string name;
    // Makes GoogleTest print the case's name in failure messages instead of its raw bytes.
    friend void PrintTo(const LayoutCase& given, std::ostream* out) { *out << given.name; }
    UiLayout layout;
    float left, top, right, bottom;  // expected, ImGui pixels
};

class UiRendererLayoutTest : public UiRendererFixture,
                             public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiRendererLayoutTest, ImageCoversItsScaledScreenRectWithYFlipped) {
    const LayoutCase& given = GetParam();
    MakeImage("Image", canvas->GetTransform(), given.layout, RED);
    DrawUi();
    // BottomLeftCorner as an example: position (40, 80) and size 200 x 100 scale by 0.75 to (30,
    // 60) and 150 x 75. Flipping y puts the lower edge at 960 - 60 = 900 and the upper one at 825.
    const Box drawn = BoundsOf(RED);
    EXPECT_NEAR(drawn.minX, given.left, 1e-3f);
    EXPECT_NEAR(drawn.minY, given.top, 1e-3f);
    EXPECT_NEAR(drawn.maxX, given.right, 1e-3f);
    EXPECT_NEAR(drawn.maxY, given.bottom, 1e-3f);
    // Bounds alone would also fit a shape with holes or one drawn twice; the area shows that the
    // rectangle is filled exactly once.
    EXPECT_NEAR(AreaOf(RED), (given.right - given.left) * (given.bottom - given.top), 1e-2f);
}

// The canvas is 720 x 1280 reference pixels drawn at 0.75; y = 0 is the bottom in the layout.
INSTANTIATE_TEST_SUITE_P(
    UiRenderer, UiRendererLayoutTest,
    ::testing::Values(
        LayoutCase{"Stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, 0, 0, 540, 960},
        LayoutCase{
            "BottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {40, 80}, {200, 100}}, 30, 825, 180, 900},
        LayoutCase{
            "TopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {-20, -40}, {100, 60}}, 450, 30, 525, 75},
        LayoutCase{"WideBarWithMargins",
                   {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 200}, {-40, 100}},
                   15,
                   292.5f,
                   525,
                   367.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiRendererFixture, ParentScaleShrinksChildrenAboutThePivot) {
    RectTransform* panel = MakeElement("Panel", canvas->GetTransform(), MIDDLE);
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    MakeImage("Fill", panel->GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, RED);
    DrawUi();
    // The panel's 300 pixel square halves to 150 about its centre (270, 480), which gives x
    // 195..345 and y 405..555. The stretched child must follow, although only its parent is
    // scaled.
    const Box drawn = BoundsOf(RED);
    EXPECT_NEAR(drawn.minX, 195.0f, 1e-3f);
    EXPECT_NEAR(drawn.minY, 405.0f, 1e-3f);
    EXPECT_NEAR(drawn.maxX, 345.0f, 1e-3f);
    EXPECT_NEAR(drawn.maxY, 555.0f, 1e-3f);
}

struct FillCase {
    std::string name;
    friend void PrintTo(const FillCase& given, std::ostream* out) { *out << given.name; }
    ImageFill method;
    float amount;
    // Expected, as shares of the image's box in ImGui's y-down space.
    float left, top, right, bottom;
    float area;
};

class UiRendererFillTest : public UiRendererFixture,
                           public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiRendererFillTest, FillCutsTheImageToItsShare) {
    const FillCase& given = GetParam();
    Image* image = MakeImage("Bar", canvas->GetTransform(), MIDDLE, RED);
    image->SetFillMethod(given.method);
    image->SetFillAmount(given.amount);
    DrawUi();
    const Box drawn = BoundsOf(RED);
    EXPECT_NEAR(drawn.minX, MIDDLE_LEFT + given.left * MIDDLE_SIDE, 1e-2f);
    EXPECT_NEAR(drawn.minY, MIDDLE_TOP + given.top * MIDDLE_SIDE, 1e-2f);
    EXPECT_NEAR(drawn.maxX, MIDDLE_LEFT + given.right * MIDDLE_SIDE, 1e-2f);
    EXPECT_NEAR(drawn.maxY, MIDDLE_TOP + given.bottom * MIDDLE_SIDE, 1e-2f);
    // The area is needed as well as the bounds: an eighth and a quarter of a radial fill have the
    // same bounding box and differ only in what they cover.
    EXPECT_NEAR(AreaOf(RED), given.area * MIDDLE_SIDE * MIDDLE_SIDE, 1.0f);
}

// A radial fill sweeps clockwise from the top about the centre. An eighth is the triangle between
// the centre, the middle of the top edge and the top right corner: 0.5 * 0.5 * 0.5 = 0.125 of the
// box.
INSTANTIATE_TEST_SUITE_P(
    UiRenderer, UiRendererFillTest,
    ::testing::Values(
        FillCase{"SimpleIgnoresTheAmount", ImageFill::Simple, 0.3f, 0, 0, 1, 1, 1},
        FillCase{"HorizontalFromTheLeft", ImageFill::Horizontal, 0.5f, 0, 0, 0.5f, 1, 0.5f},
        FillCase{"VerticalFromTheBottom", ImageFill::Vertical, 0.25f, 0, 0.75f, 1, 1, 0.25f},
        FillCase{"RadialEighthFromTheTop", ImageFill::Radial, 0.125f, 0.5f, 0, 1, 0.5f, 0.125f},
        FillCase{"RadialQuarterIsTopRight", ImageFill::Radial, 0.25f, 0.5f, 0, 1, 0.5f, 0.25f},
        FillCase{"RadialHalfIsTheRightHalf", ImageFill::Radial, 0.5f, 0.5f, 0, 1, 1, 0.5f},
        FillCase{"RadialThreeQuarters", ImageFill::Radial, 0.75f, 0, 0, 1, 1, 0.75f}),
    [](const auto& info) { return info.param.name; });

struct HiddenCase {
    std::string name;
    friend void PrintTo(const HiddenCase& given, std::ostream* out) { *out << given.name; }
    // Gets both the image and its canvas, so a case can hide the image from any level of the
    // hierarchy.
    std::function<void(Image& image, Canvas& canvas)> hide;
};

class UiRendererHiddenTest : public UiRendererFixture,
                             public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(UiRendererHiddenTest, DrawsNothing) {
    // The panel between canvas and image gives the InactiveParent case something to switch off
    // while the canvas itself stays active.
    RectTransform* panel = MakeElement("Panel", canvas->GetTransform(), MIDDLE);
    Image* image = MakeImage("Image", panel->GetTransform(), MIDDLE, RED);
    GetParam().hide(*image, *canvas);
    DrawUi();
    // Counts vertices of every colour, so even fully transparent ones would fail the test.
    EXPECT_EQ(VertexCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    UiRenderer, UiRendererHiddenTest,
    ::testing::Values(
        HiddenCase{"AlphaZero", [](Image& image, Canvas&) { image.SetAlpha(0.0f); }},
        HiddenCase{"InactiveObject",
                   [](Image& image, Canvas&) { image.GetGameObject().SetActive(false); }},
        HiddenCase{"InactiveParent",
                   [](Image& image, Canvas&) {
                       image.GetTransform().Parent()->GetGameObject().SetActive(false);
                   }},
        HiddenCase{"DisabledImage", [](Image& image, Canvas&) { image.SetEnabled(false); }},
        HiddenCase{"DisabledCanvas", [](Image&, Canvas& canvas) { canvas.SetEnabled(false); }},
        HiddenCase{"InactiveCanvas",
                   [](Image&, Canvas& canvas) { canvas.GetGameObject().SetActive(false); }},
        HiddenCase{"EmptyFill",
                   [](Image& image, Canvas&) {
                       // The method has to change too, because a Simple image ignores its fill
                       // amount.
                       image.SetFillMethod(ImageFill::Horizontal);
                       image.SetFillAmount(0.0f);
                   }},
        HiddenCase{"ZeroScale",
                   [](Image& image, Canvas&) {
                       // One zero axis is enough to leave the image without any area.
                       image.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
                   }}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiRendererFixture, CanvasesDrawBySortingOrderThenHierarchy) {
    const UiLayout full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // Made in this order: the fixture's canvas (order 0), then one above and one below it.
    MakeImage("Middle", canvas->GetTransform(), full, RED);
    MakeImage("Top", MakeCanvas("Top", 5)->GetTransform(), full, GREEN);
    MakeImage("Bottom", MakeCanvas("Bottom", -2)->GetTransform(), full, BLUE);
    // Inside the middle canvas a child made last still draws before its parent's later sibling.
    Image* parent = MakeImage("Parent", canvas->GetTransform(), MIDDLE, CYAN);
    MakeImage("Sibling", canvas->GetTransform(), MIDDLE, MAGENTA);
    MakeImage("Child", parent->GetTransform(), MIDDLE, Color::Yellow());
    DrawUi();

    // The vertex list grows in draw order, so a lower first index means drawn earlier and
    // therefore underneath.
    const int bottom = FirstIndexOf(BLUE);
    const int middle = FirstIndexOf(RED);
    const int cyan = FirstIndexOf(CYAN);
    const int child = FirstIndexOf(Color::Yellow());
    const int sibling = FirstIndexOf(MAGENTA);
    const int top = FirstIndexOf(GREEN);
    // FirstIndexOf returns -1 for a colour that was not drawn. With the lowest index known to be
    // at least 0, the rising chain below also proves that the other five colours are present.
    ASSERT_GE(bottom, 0);
    EXPECT_LT(bottom, middle);
    EXPECT_LT(middle, cyan);
    EXPECT_LT(cyan, child);
    EXPECT_LT(child, sibling);
    EXPECT_LT(sibling, top);
}

TEST_F(UiRendererFixture, NestedCanvasIsDrawnOnceWithItsRoot) {
    GameObject* nested = world.CreateGameObject("Nested", &canvas->GetTransform());
    nested->AddComponent<RectTransform>()->StretchAll();
    // As a root canvas, order -10 would put it in a pass of its own before the fixture's canvas.
    nested->AddComponent<Canvas>()->SetSortingOrder(-10);
    MakeImage("Image", nested->GetTransform(), MIDDLE, RED);
    DrawUi();
    // AreaOf counts overlaps twice, so a second pass over the nested canvas would double this
    // area.
    EXPECT_NEAR(AreaOf(RED), MIDDLE_SIDE * MIDDLE_SIDE, 1e-2f);
}

TEST_F(UiRendererFixture, ColourAlphaAndButtonStateReachTheVertices) {
    Image* faded = MakeImage("Faded", canvas->GetTransform(), MIDDLE, Color(0, 0, 1, 0.5f));
    Image* locked = MakeImage("Locked", canvas->GetTransform(), MIDDLE, GREEN);
    locked->GetGameObject().AddComponent<Button>()->SetInteractable(false);
    DrawUi();
    // A plain image is one quad of four vertices. CountOf compares packed colours exactly, so the
    // tint of the locked button must give green 0.78 at half alpha, while the faded image keeps
    // its own colour.
    EXPECT_EQ(CountOf(faded->GetColor()), 4);
    EXPECT_EQ(CountOf(Color(0, 0.78f, 0, 0.5f)), 4);
}

class UiRendererSpriteTest : public UiRendererFixture {
protected:
    // The image gets a pointer to the fixture's sprite, so tests can go on changing the sprite's
    // fields until DrawUi. White leaves the sprite's own colours untinted.
    Image* MakeSpriteImage(SpriteShape shape) {
        SetField(sprite, "shape", shape);
        SetField(sprite, "fillColor", BLUE);
        Image* image = MakeImage("Icon", canvas->GetTransform(), MIDDLE, Color::White());
        image->SetSprite(&sprite);
        return image;
    }

    VectorSprite sprite;
};

TEST_F(UiRendererSpriteTest, OutlineIsABandInsideTheEdgeAroundTheFill) {
    MakeSpriteImage(SpriteShape::Rectangle);
    SetField(sprite, "outlineColor", RED);
    SetField(sprite, "outlineWidth", 20.0f);  // reference pixels: 15 on this screen
    DrawUi();
    const Box outline = BoundsOf(RED);
    const Box fill = BoundsOf(BLUE);
    EXPECT_NEAR(outline.minX, MIDDLE_LEFT, 1e-3f);
    EXPECT_NEAR(outline.maxY, MIDDLE_TOP + MIDDLE_SIDE, 1e-3f);
    EXPECT_NEAR(fill.minX, MIDDLE_LEFT + 15.0f, 1e-3f);
    EXPECT_NEAR(fill.maxY, MIDDLE_TOP + MIDDLE_SIDE - 15.0f, 1e-3f);
    // The band takes 15 pixels from both sides: the fill is 270 wide and covers 72900 pixels,
    // which leaves 90000 - 72900 = 17100 for the outline.
    const float inner = MIDDLE_SIDE - 30.0f;
    EXPECT_NEAR(AreaOf(BLUE), inner * inner, 1e-1f);
    EXPECT_NEAR(AreaOf(RED), MIDDLE_SIDE * MIDDLE_SIDE - inner * inner, 1e-1f);
}

TEST_F(UiRendererSpriteTest, ShapesFillTheirShareOfTheBox) {
    const struct {
        SpriteShape shape;
        // For the star, the outer radius is half the box and the inner one 0.45 of that. The
        // formula uses radius 1 and sine 36 = 0.58779, and the final / 4 scales it to the half-box
        // radius, giving about 0.331.
        float area;  // share of the box
    } cases[] = {
        {SpriteShape::Rectangle, 1.0f},
        {SpriteShape::Circle, 0.785f},  // pi / 4, a little less for the polygon
        {SpriteShape::Diamond, 0.5f},
        {SpriteShape::Triangle, 0.5f},
        // Ten fan triangles, each between a tip and an inner point 36 degrees apart.
        {SpriteShape::Star, 10.0f * 0.5f * 0.45f * 0.58779f / 4.0f},
    };
    for (const auto& given : cases) {
        MakeSpriteImage(given.shape);
        DrawUi();
        EXPECT_NEAR(AreaOf(BLUE) / (MIDDLE_SIDE * MIDDLE_SIDE), given.area, 5e-3f)
            << static_cast<int>(given.shape);
        const Box drawn = BoundsOf(BLUE);
        EXPECT_GE(drawn.minX, MIDDLE_LEFT - 1e-3f);
        EXPECT_LE(drawn.maxY, MIDDLE_TOP + MIDDLE_SIDE + 1e-3f);
        // Removes this round's image at once and then its vertices; otherwise the next shape's
        // area would include the blue of the earlier ones.
        world.DestroyImmediate(&canvas->GetTransform().GetChild(0)->GetGameObject());
        ClearDrawList();
    }
}

TEST_F(UiRendererSpriteTest, GlyphIsCentredOnTheShapeAndCutByALinearFill) {
    Image* image = MakeSpriteImage(SpriteShape::Circle);
    SetField(sprite, "glyph", std::string("$"));
    SetField(sprite, "glyphColor", RED);
    DrawUi();
    const Box glyph = BoundsOf(RED);
    // Without any red vertex the box stays inside out and its numbers mean nothing, so the test
    // stops here.
    ASSERT_GT(CountOf(RED), 0);
    EXPECT_NEAR((glyph.minX + glyph.maxX) * 0.5f, MIDDLE_LEFT + MIDDLE_SIDE * 0.5f, 3.0f);
    EXPECT_LE(glyph.Height(), MIDDLE_SIDE * SpriteDrawing::GLYPH_HEIGHT + 1.0f);
    EXPECT_GT(glyph.Height(), MIDDLE_SIDE * 0.3f);

    image->SetFillMethod(ImageFill::Horizontal);
    image->SetFillAmount(0.5f);
    ClearDrawList();
    DrawUi();
    // The half line runs through the glyph: what lies right of it must be clipped away.
    const float cut = MIDDLE_LEFT + MIDDLE_SIDE * 0.5f;
    // The glyph's quad keeps its full size and is cut by the clip rectangle of its draw command,
    // so bounds cannot show the cut. Each command is searched for red vertices right of x = 270,
    // and ClipRect.z, its right edge, must end there.
    const ImDrawList& list = DrawList();
    int beyondCut = 0;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        for (unsigned i = command.IdxOffset; i < command.IdxOffset + command.ElemCount; ++i) {
            // Indices count from the command's own vertex offset, which has to be added to reach
            // the right vertex.
            const ImDrawVert& vertex = list.VtxBuffer[list.IdxBuffer[i] + command.VtxOffset];
            if (vertex.col == Packed(RED) && vertex.pos.x > cut + 1e-3f) {
                ++beyondCut;
                EXPECT_LE(command.ClipRect.z, cut + 1e-3f);
            }
        }
    }
    // Guards the loop: if no red vertex lay past the cut, the clip check above would never have
    // run.
    EXPECT_GT(beyondCut, 0);
}

TEST_F(UiRendererFixture, TextIsAlignedInItsRectAndWrappedToItsWidth) {
    const UiLayout wide{.sizeDelta = {600.0f, 200.0f}};  // 450 x 150 screen pixels, x 45..495
    // All four labels share one rectangle and are told apart only by colour. The alignment is
    // written through reflection, like the sprite fields.
    auto makeText = [&](std::string content, TextAlignment alignment, Color color) {
        RectTransform* rect = MakeElement("Label", canvas->GetTransform(), wide);
        auto* text = rect->GetGameObject().AddComponent<Text>();
        text->SetText(std::move(content));
        text->SetColor(color);
        text->SetFontSize(40.0f);  // 30 screen pixels
        const FieldInfo* field = RecordType<Text>().FindField("alignment");
        *static_cast<TextAlignment*>(field->address(text)) = alignment;
        return text;
    };
    makeText("Centre", TextAlignment::Center, RED);
    makeText("Left", TextAlignment::Left, GREEN);
    makeText("Right", TextAlignment::Right, BLUE);
    makeText("a long sentence that cannot fit on a single line of this label", TextAlignment::Left,
             MAGENTA);
    DrawUi();

    // The rectangle is centred on the screen at (270, 480). The tolerances allow for the space
    // between a glyph's quad and the edge of its line.
    const Box centre = BoundsOf(RED);
    EXPECT_NEAR((centre.minX + centre.maxX) * 0.5f, 270.0f, 3.0f);
    EXPECT_NEAR((centre.minY + centre.maxY) * 0.5f, 480.0f, 6.0f);
    EXPECT_NEAR(BoundsOf(GREEN).minX, 45.0f, 3.0f);
    EXPECT_NEAR(BoundsOf(BLUE).maxX, 495.0f, 3.0f);
    const Box wrapped = BoundsOf(MAGENTA);
    EXPECT_LE(wrapped.maxX, 495.0f + 1e-3f);
    // One line of this font is about 30 pixels high, so more than 45 means the sentence took at
    // least two lines.
    EXPECT_GT(wrapped.Height(), 1.5f * 30.0f);
}

}  // namespace
