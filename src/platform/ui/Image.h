#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/VectorSprite.h"

namespace engine {

enum class ImageFill { Simple = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A sprite (or a plain tinted rectangle without one), optionally filled in part for bars
// and radial timers.
class Image : public Graphic {
public:
    const VectorSprite* Sprite() const { return sprite; }
    void SetSprite(const VectorSprite* value) { sprite = const_cast<VectorSprite*>(value); }
    ImageFill FillMethod() const { return fillMethod; }
    void SetFillMethod(ImageFill value) { fillMethod = value; }
    float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1], as the engines do.
    void SetFillAmount(float value);
    // Gives the image's rectangle the sprite's own size (its anchors and pivot stay); an
    // image without a sprite or without a RectTransform keeps its size.
    void SetNativeSize();

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("sprite", &Image::sprite);
        r.Field("fillMethod", &Image::fillMethod);
        r.Field("fillAmount", &Image::fillAmount);
    }

private:
    VectorSprite* sprite = nullptr;
    ImageFill fillMethod = ImageFill::Simple;
    float fillAmount = 1.0f;
};

}  // namespace engine
