/*
 * Runs a two-step scale sequence, begun on first enable or by a caller.
 */
#include "ui/anim/ScaleAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

namespace NimloExtension::UI::Animation {

void ScaleAnim::OnEnable() {
    // The flag is never cleared here, so enabling the widget again does not restart a pulse that
    // was stopped.
    if (started || !autoPlay) {
        return;
    }
    started = true;
    PlayAnim();
}

void ScaleAnim::PlayAnim() {
    // Ends any earlier sequence, so that two never drive the same scale.
    StopAnim();
    engine::Transform& transform = GetTransform();
    pulse =
        engine::Tweens::Sequence()
            .Append(engine::DOScale(transform, targetScale, time).SetEase(engine::Ease::InOutSine))
            .Append(
                engine::DOScale(transform, originalScale, time2).SetEase(engine::Ease::InOutSine));
    pulse.SetLoops(-1).SetUpdate(true).SetId(InstanceId()).SetTarget(&transform);
}

void ScaleAnim::StopAnim() {
    pulse.Kill();
    GetTransform().SetLocalScale(originalScale);
}

}  // namespace NimloExtension::UI::Animation
