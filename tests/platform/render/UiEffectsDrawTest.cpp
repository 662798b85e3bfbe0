/*
 * Draws an icon with an outline effect into an ImGui draw list and checks the resulting triangles
 * by colour: where they lie, how much they cover and in what order they come. MakeIcon fills the
 * fixture's sprite through reflection and gives the image a pointer to it, so the test only adds
 * the effect and calls DrawUi. Green marks the effect's copies and blue the icon itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiRendererFixture.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Outline.h"
#include "platform/ui/SpritePart.h"
#include "platform/ui/VectorSprite.h"

using namespace engine;

namespace {

// An icon over the middle box: a see-through sprite with one blue square part, the part's
// share of the box on each side.
class UiEffectsDrawTest : public UiRendererFixture {
protected:
    static constexpr float PART_SIDE = 0.5f;

    Image* MakeIcon() {
        const FieldInfo* fill = RecordType<VectorSprite>().FindField("fillColor");
        *static_cast<Color*>(fill->address(&sprite)) = Color::Clear();
        SpritePart square;
        square.shape = SpriteShape::Rectangle;
        square.size = {PART_SIDE, PART_SIDE};
        square.fillColor = BLUE;
        const FieldInfo* parts = RecordType<VectorSprite>().FindField("parts");
        *static_cast<std::vector<SpritePart>*>(parts->address(&sprite)) = {square};
        Image* icon = MakeImage("Icon", canvas->GetTransform(), MIDDLE, Color::White());
        icon->SetSprite(&sprite);
        return icon;
    }

    VectorSprite sprite;
};

TEST_F(UiEffectsDrawTest, AnOutlineCopiesOnlyTheSpritesVisiblePartsFourTimesUnderTheIcon) {
    auto* outline = MakeIcon()->GetGameObject().AddComponent<Outline>();
    outline->SetEffectColor(GREEN);
    outline->SetEffectDistance({8, 8});
    DrawUi();

    // The square is 0.5 * 300 = 150 pixels wide. The four copies overlap, but AreaOf counts
    // overlaps twice, so the sum is still 4 * 150 * 150 = 90000.
    const float side = PART_SIDE * MIDDLE_SIDE;
    EXPECT_NEAR(AreaOf(GREEN), 4 * side * side, 1.0f) << "the see-through base is not copied";
    // The distance is in reference pixels: 8 * 300 / 400 = 6 on this screen.
    const float offset = 8 * MIDDLE_SIDE / 400.0f;
    const Box rim = BoundsOf(GREEN);
    const Box part = BoundsOf(BLUE);
    EXPECT_NEAR(rim.minX, part.minX - offset, 0.01f);
    EXPECT_NEAR(rim.maxX, part.maxX + offset, 0.01f);
    EXPECT_NEAR(rim.minY, part.minY - offset, 0.01f);
    EXPECT_NEAR(rim.maxY, part.maxY + offset, 0.01f);
    EXPECT_LT(FirstIndexOf(GREEN), FirstIndexOf(BLUE)) << "the copies lie under the icon";

    // Without clearing, the first pass's green vertices would still be in the list and be counted.
    ClearDrawList();
    outline->SetEnabled(false);
    DrawUi();
    EXPECT_EQ(CountOf(GREEN), 0);
}

}  // namespace
