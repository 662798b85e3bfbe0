#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace engine {

// An effect on the graphic of its own object (an Image or a Text): a copy of the graphic in
// `effectColor`, offset by `effectDistance` (reference pixels, y up), drawn under it. With
// `useGraphicAlpha` the copy's alpha is multiplied by the graphic's, so the copy fades with it.
class Shadow : public Behaviour {
public:
    Color EffectColor() const { return effectColor; }
    void SetEffectColor(Color value) { effectColor = value; }
    Vector2 EffectDistance() const { return effectDistance; }
    void SetEffectDistance(Vector2 value) { effectDistance = value; }
    bool UseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { useGraphicAlpha = value; }
    // Alpha is what fades tween: the effect's own, beside its graphic's.
    float GetAlpha() const { return effectColor.a; }
    void SetAlpha(float alpha) { effectColor.a = alpha; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("effectColor", &Shadow::effectColor);
        r.Field("effectDistance", &Shadow::effectDistance);
        r.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    }

private:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

}  // namespace engine
