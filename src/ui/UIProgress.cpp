/*
 * Runs a ring on two separate tweens, one for its scale and one for its fill, so it can pop in
 * while it is filling. Each tween is killed before its successor starts, which also drops a
 * pending completion.
 */
#include "ui/UIProgress.h"

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/WidgetShortcuts.h"

void UIProgress::Show() {
    ScaleTween.Kill();
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    ScaleTween = engine::DOScale(GetTransform(), 1.0f, SHOW_TIME);
}

void UIProgress::StartProgress(float time, std::function<void()> complete) {
    currentTween.Kill();
    // Without an image no fill starts, and `complete` is not called.
    if (!progressImage) {
        return;
    }
    progressImage->SetFillAmount(0.0f);
    currentTween = engine::DOFillAmount(*progressImage, 1.0f, time)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([complete = std::move(complete)] {
                           if (complete) {
                               complete();
                           }
                       });
}

void UIProgress::StopProgress() {
    currentTween.Kill();
    if (progressImage) {
        currentTween =
            engine::DOFillAmount(*progressImage, 0.0f, STOP_TIME).SetEase(engine::Ease::Linear);
    }
}

void UIProgress::Recyle() {
    if (!IsAvailable()) {
        return;
    }
    // The fill stops at once: a ring on its way out must not complete for nobody.
    currentTween.Kill();
    ScaleTween.Kill();
    // The return to the pool waits for the shrink to end. The base version is named outright,
    // since a virtual call would come back here and start another shrink.
    ScaleTween = engine::DOScale(GetTransform(), 0.0f, SHOW_TIME)
                     .OnComplete([self = engine::Ref<UIProgress>(this)] {
                         if (self) {
                             self->UIPositionControl::Recyle();
                         }
                     });
}
