/*
 * Checks that an image can resize its element to the size of its sprite, whatever the anchors are,
 * and that without a sprite the element keeps its size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/VectorSprite.h"

using namespace engine;

namespace {

class ImageNativeSizeTest : public UiFixture {
protected:
    ImageNativeSizeTest() {
        // The size is written through the reflected field's address; the cast holds only while
        // that field is a Vector2.
        const FieldInfo* size = RecordType<VectorSprite>().FindField("size");
        *static_cast<Vector2*>(size->address(&sprite)) = {96, 64};
    }

    VectorSprite sprite;
};

TEST_F(ImageNativeSizeTest, TakesTheSpritesOwnSizeWhateverTheAnchors) {
    RectTransform* fixed = MakePanel("Fixed", canvas->GetTransform(), {.sizeDelta = {10, 300}});
    RectTransform* stretched =
        MakePanel("Stretched", canvas->GetTransform(),
                  {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The stretched panel's anchors span half of the 720 x 1280 canvas, 360 x 640, so its size
    // delta has to become (-264, -576) for the rectangle to measure 96 x 64.
    for (RectTransform* rect : {fixed, stretched}) {
        auto* image = rect->GetGameObject().GetComponent<Image>();
        image->SetSprite(&sprite);
        image->SetNativeSize();
        const RectTransform::Rect local = RectTransformUtility::LocalRect(*rect);
        EXPECT_NEAR(local.width, 96, 1e-3f) << rect->GetGameObject().Name();
        EXPECT_NEAR(local.height, 64, 1e-3f) << rect->GetGameObject().Name();
    }
    EXPECT_EQ(stretched->AnchorMin(), Vector2(0.25f, 0.25f)) << "the anchors stay";
}

TEST_F(ImageNativeSizeTest, WithoutASpriteTheSizeStays) {
    RectTransform* rect = MakePanel("Plain", canvas->GetTransform(), {.sizeDelta = {10, 300}});
    rect->GetGameObject().GetComponent<Image>()->SetNativeSize();
    EXPECT_EQ(rect->SizeDelta(), Vector2(10, 300));
}

}  // namespace
