/*
 * Both directions share one tween handle, so a reversal midway starts from the current scale and
 * still takes the full timeScale.
 */
#include "stations/ScaleObject.h"

#include "platform/tween/TransformShortcuts.h"

void ScaleObject::ScaleUp() {
    ScaleTo(TargetScale);
}

void ScaleObject::ScaleDown() {
    ScaleTo(OriginalScale);
}

void ScaleObject::ScaleTo(engine::Vector3 scale) {
    tween.Kill();
    tween = engine::DOScale(GetTransform(), scale, timeScale).SetEase(engine::Ease::InOutSine);
}
