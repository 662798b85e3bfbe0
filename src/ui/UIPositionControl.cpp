#include "ui/UIPositionControl.h"

#include "foundation/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TransformShortcuts.h"
#include "ui/PlayGUI.h"

void UIPositionControl::Awake() {
    rect = GetGameObject().GetComponent<engine::RectTransform>();
}

void UIPositionControl::Start() {
    engine::Transform* above = GetTransform().Parent();
    if (auto* aboveRect =
            above ? above->GetGameObject().GetComponent<engine::RectTransform>() : nullptr) {
        parent = aboveRect;
    }
}

void UIPositionControl::LateUpdate() {
    ResetPos();
}

UIPositionControl* UIPositionControl::SetFollowTarget(engine::Transform* value) {
    target = value;
    return this;
}

UIPositionControl* UIPositionControl::SetParent(engine::RectTransform* value) {
    parent = value;
    return this;
}

UIPositionControl* UIPositionControl::ResetTransform() {
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    GetTransform().SetLocalScale(engine::Vector3::One());
    return this;
}

UIPositionControl* UIPositionControl::ResetPos() {
    if (!rect || !target || !parent) {
        return this;
    }
    auto* screen = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (screen) {
        rect->SetAnchoredPosition(screen->GetAnchorPos(parent.Get(), target->Position()));
    }
    return this;
}

UIPositionControl* UIPositionControl::ScaleUp() {
    ScaleTo(SCALE_UP);
    return this;
}

UIPositionControl* UIPositionControl::ScaleDown() {
    ScaleTo(1.0f);
    return this;
}

void UIPositionControl::ScaleTo(float scale) {
    tween.Kill();
    tween = engine::DOScale(GetTransform(), scale, SCALE_TIME).SetEase(engine::Ease::InOutSine);
}
