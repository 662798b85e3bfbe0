/*
 * Plays a screen's opening and closing as a scale tween on `target`. Both directions go through
 * ScaleTo, which replaces the running tween, and the branches that skip the animation still call a
 * non-empty finish, so the caller is not left waiting.
 */
#include "ui/GUIScaleAnim.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"

namespace NimloExtension::GUI::Animation {

void GUIScaleAnim::Open(std::function<void()> finish) {
    // The base gets no finish, so the callback stays with this class and is reported from one
    // place.
    GUIAnim::Open(nullptr);
    if (!target) {
        engine::Debug::LogError("GUIScaleAnim on '" + GetGameObject().Path() +
                                "' has no target to scale");
        if (finish) {
            finish();
        }
        return;
    }
    // Every opening starts at zero, even when it interrupts a close that was still shrinking.
    target->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    ScaleTo(1.0f, timeScaleUp, scaleUpEase, std::move(finish));
}

void GUIScaleAnim::Close(std::function<void()> finish) {
    GUIAnim::Close(nullptr);
    if (dontNeedCloseAnimation || !target) {
        if (finish) {
            finish();
        }
        return;
    }
    ScaleTo(0.0f, timeScaleDown, scaleDownEase, std::move(finish));
}

// Killing without completing drops the previous tween's finish: the open that a close
// interrupts never reports.
void GUIScaleAnim::ScaleTo(float scale, float seconds, engine::Ease ease,
                           std::function<void()> finish) {
    scaleTween.Kill(false);
    scaleTween =
        engine::DOScale(*target, scale, seconds).SetEase(ease).OnComplete(std::move(finish));
}

}  // namespace NimloExtension::GUI::Animation
