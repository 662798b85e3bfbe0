#include <gtest/gtest.h>

#include <numbers>
#include <string_view>
#include <vector>

#include "UiRendererFixture.h"
#include "platform/core/Reflection.h"
#include "platform/ui/SpritePart.h"
#include "platform/ui/VectorSprite.h"

using namespace engine;

namespace {

// The fans of round shapes fall a little short of a true ellipse.
constexpr float ROUND_AREA = std::numbers::pi_v<float> / 4.0f;

SpritePart Part(SpriteShape shape, Color fill) {
    SpritePart part;
    part.shape = shape;
    part.fillColor = fill;
    return part;
}

// An icon of layered parts over a see-through sprite, drawn over the middle box.
class SpritePartsTest : public UiRendererFixture {
protected:
    void Draw(std::vector<SpritePart> parts) {
        const FieldInfo* fill = RecordType<VectorSprite>().FindField("fillColor");
        *static_cast<Color*>(fill->address(&sprite)) = Color::Clear();
        const FieldInfo* field = RecordType<VectorSprite>().FindField("parts");
        ASSERT_TRUE(field);
        *static_cast<std::vector<SpritePart>*>(field->address(&sprite)) = std::move(parts);
        MakeImage("Icon", canvas->GetTransform(), MIDDLE, Color::White())->SetSprite(&sprite);
        DrawUi();
    }

    void ExpectBounds(Color color, float left, float top, float right, float bottom) const {
        const Box drawn = BoundsOf(color);
        EXPECT_NEAR(drawn.minX, MIDDLE_LEFT + left * MIDDLE_SIDE, 0.5f);
        EXPECT_NEAR(drawn.minY, MIDDLE_TOP + top * MIDDLE_SIDE, 0.5f);
        EXPECT_NEAR(drawn.maxX, MIDDLE_LEFT + right * MIDDLE_SIDE, 0.5f);
        EXPECT_NEAR(drawn.maxY, MIDDLE_TOP + bottom * MIDDLE_SIDE, 0.5f);
    }

    VectorSprite sprite;
};

// Each part takes its place in the sprite's unit box, and later parts draw over earlier ones.
TEST_F(SpritePartsTest, BoxShapedPartsFillTheirPlaceInListedOrder) {
    SpritePart ellipse = Part(SpriteShape::Circle, RED);
    ellipse.center = {0.25f, 0.5f};
    ellipse.size = {0.5f, 0.25f};
    SpritePart square = Part(SpriteShape::Rectangle, BLUE);
    square.center = {0.7f, 0.3f};
    square.size = {0.2f, 0.2f};
    Draw({ellipse, square});
    ExpectBounds(RED, 0.0f, 0.375f, 0.5f, 0.625f);
    EXPECT_NEAR(AreaOf(RED) / (MIDDLE_SIDE * MIDDLE_SIDE), ROUND_AREA * 0.5f * 0.25f, 1e-3f);
    ExpectBounds(BLUE, 0.6f, 0.2f, 0.8f, 0.4f);
    EXPECT_LT(FirstIndexOf(RED), FirstIndexOf(BLUE));
}

TEST_F(SpritePartsTest, ARotatedPartTurnsClockwiseAboutItsCentre) {
    SpritePart bar = Part(SpriteShape::Rectangle, RED);
    bar.size = {0.6f, 0.1f};
    bar.rotation = 90.0f;
    Draw({bar});
    ExpectBounds(RED, 0.45f, 0.2f, 0.55f, 0.8f);
}

TEST_F(SpritePartsTest, APolygonFillsItsOutlineAndItsEdgesTakeTheOutline) {
    SpritePart roof = Part(SpriteShape::Polygon, RED);
    roof.points = {{0.1f, 0.6f}, {0.5f, 0.1f}, {0.9f, 0.6f}};
    roof.outlineColor = GREEN;
    roof.outlineWidth = 4.0f;  // reference pixels: 3 on this screen
    Draw({roof});
    ExpectBounds(RED, 0.1f, 0.1f, 0.9f, 0.6f);
    EXPECT_NEAR(AreaOf(RED) / (MIDDLE_SIDE * MIDDLE_SIDE), 0.5f * 0.8f * 0.5f, 1e-3f);
    const Box edge = BoundsOf(GREEN);
    EXPECT_NEAR(edge.minX, MIDDLE_LEFT + 0.1f * MIDDLE_SIDE - 1.5f, 0.5f)
        << "the edge line lies on the corner";
    EXPECT_GT(FirstIndexOf(GREEN), FirstIndexOf(RED)) << "the outline draws over the fill";
}

// A stroke is a band of its width along its points with round ends; fewer than three points
// of a polygon draw nothing.
TEST_F(SpritePartsTest, AStrokeIsARoundEndedBandAlongItsPoints) {
    SpritePart line = Part(SpriteShape::Stroke, RED);
    line.points = {{0.2f, 0.5f}, {0.8f, 0.5f}};
    line.strokeWidth = 0.1f;
    SpritePart degenerate = Part(SpriteShape::Polygon, BLUE);
    degenerate.points = {{0.1f, 0.1f}, {0.9f, 0.9f}};
    Draw({line, degenerate});
    ExpectBounds(RED, 0.15f, 0.45f, 0.85f, 0.55f);
    EXPECT_EQ(CountOf(BLUE), 0);
}

}  // namespace
