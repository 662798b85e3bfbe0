#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Sequence.h"

namespace engine {
class PrimitiveModel;
}

namespace NimloExtension::UI {

// A world object that breathes in and out: the alpha of its PrimitiveModel's colours goes
// from `fade` up to `fadeFull` in `timeDo` and back in `timeDo2`, in-out-sine, `loop` times
// (-1: for ever), on unscaled time. The model's parts keep their own colours; only their
// alpha is set, all to the same value.
class FadingSpriteRenderer : public engine::Behaviour {
public:
    void Start() override;

    void PlayEffect(int loop);
    void StopEffect();
    bool IsPlaying() const { return breath.IsActive(); }
    // The alpha of the model's first part; 1 for a model without parts.
    float Alpha() const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("isAutoPlay", &FadingSpriteRenderer::isAutoPlay);
        r.Field("fade", &FadingSpriteRenderer::fade);
        r.Field("fadeFull", &FadingSpriteRenderer::fadeFull);
        r.Field("timeDo", &FadingSpriteRenderer::timeDo);
        r.Field("timeDo2", &FadingSpriteRenderer::timeDo2);
        r.Field("loop", &FadingSpriteRenderer::loop);
    }

private:
    void SetAlpha(float alpha);
    engine::PrimitiveModel* Model() const;

    bool isAutoPlay = true;
    float fade = 0.5f;
    float fadeFull = 1.0f;
    float timeDo = 1.0f;   // seconds up
    float timeDo2 = 1.0f;  // seconds down
    int loop = -1;         // repeat count; -1 for ever

    engine::Sequence breath;
};

}  // namespace NimloExtension::UI
