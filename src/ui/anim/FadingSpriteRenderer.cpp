/*
 * Drives the alpha of a PrimitiveModel with a looping sequence of two fades. Start plays it if
 * `isAutoPlay` is set, and PlayEffect can restart it with another loop count. The tweens go
 * through Alpha and SetAlpha, which look the model up on each call and cope with its absence.
 */
#include "ui/anim/FadingSpriteRenderer.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/tween/Tweens.h"

namespace NimloExtension::UI {

void FadingSpriteRenderer::Start() {
    if (!Model()) {
        engine::Debug::LogError("FadingSpriteRenderer on '" + GetGameObject().Path() +
                                "' has no PrimitiveModel to fade");
        return;
    }
    if (isAutoPlay) {
        PlayEffect(loop);
    }
}

void FadingSpriteRenderer::PlayEffect(int loops) {
    StopEffect();
    // StopEffect has just set `fadeFull`; the breath has to begin at `fade` for its first half to
    // rise.
    SetAlpha(fade);
    auto fadeTo = [this](float end, float seconds) {
        return engine::Tweens::To<float>([this] { return Alpha(); },
                                         [this](float alpha) { SetAlpha(alpha); }, end, seconds)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(this);
    };
    // The pair ends at the value it began with, so loops join without a jump. A finite run
    // therefore ends at `fade`, while StopEffect leaves `fadeFull`.
    breath =
        engine::Tweens::Sequence().Append(fadeTo(fadeFull, timeDo)).Append(fadeTo(fade, timeDo2));
    breath.SetLoops(loops).SetUpdate(true).SetId(InstanceId()).SetTarget(this);
}

void FadingSpriteRenderer::StopEffect() {
    breath.Kill();
    SetAlpha(fadeFull);
}

float FadingSpriteRenderer::Alpha() const {
    const engine::PrimitiveModel* model = Model();
    // The first part can stand for the rest because SetAlpha gives them all one value.
    return model && !model->Parts().empty() ? model->Parts().front().color.a : 1.0f;
}

void FadingSpriteRenderer::SetAlpha(float alpha) {
    engine::PrimitiveModel* model = Model();
    if (!model) {
        return;
    }
    std::vector<engine::PrimitivePart> parts = model->Parts();
    for (engine::PrimitivePart& part : parts) {
        part.color.a = alpha;
    }
    model->SetParts(std::move(parts));
}

engine::PrimitiveModel* FadingSpriteRenderer::Model() const {
    return GetComponent<engine::PrimitiveModel>();
}

}  // namespace NimloExtension::UI
