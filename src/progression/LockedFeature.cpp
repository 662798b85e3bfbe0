/*
 * Switches a feature's whole game object on or off, with a growing pop-up on the first unlock
 * only.
 */
#include "progression/LockedFeature.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"

void LockedFeature::FirstUnlock() {
    GetGameObject().SetActive(true);
    engine::Transform* model = mainRender.Get();
    if (!model) {
        return;
    }
    // A pop-up still running is ended first, or two tweens would drive the same scale.
    popUpTween.Kill();
    model->SetLocalScale(engine::Vector3::Zero());
    popUpTween = engine::DOScale(*model, 1.0f, TIME_POP_UP);
}

void LockedFeature::Unlock() {
    GetGameObject().SetActive(true);
}

void LockedFeature::Lock() {
    GetGameObject().SetActive(false);
}
