/*
 * Keeps a widget over a world point by recomputing its anchored position in LateUpdate. ResetPos
 * needs the widget's own rectangle, a target and a parent rectangle, and does nothing until all
 * three are there; PlayGUI turns the world point into the parent's space. The push back inside the
 * screen follows each placement, so it starts from the target's point and never adds up over
 * frames.
 */
#include "ui/UIPositionControl.h"

#include <algorithm>

#include "foundation/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Screen.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/PlayGUI.h"

void UIPositionControl::Awake() {
    rect = GetGameObject().GetComponent<engine::RectTransform>();
}

// A rectangle found above in the hierarchy replaces one given to SetParent before Start; otherwise
// the given one stays.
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
        KeepInsideScreen();
    }
    return this;
}

// The overhang past each edge, in screen pixels, is taken back through the anchored position;
// a widget wider than the screen keeps its left (or lower) edge in.
void UIPositionControl::KeepInsideScreen() {
    clamped = false;
    if (!keepInsideScreen) {
        return;
    }
    const engine::RectTransform::Rect area = engine::RectTransformUtility::WorldRect(*rect);
    // On a screen 1000 wide, low -30 gives +30, and low 950 with size 100 gives -50. A widget 1100
    // wide at low 20 overhangs by 120 but moves only -20, which leaves its left edge at 0.
    const auto pushBack = [](float low, float size, float screenSize) {
        if (low < 0.0f) {
            return -low;
        }
        const float overhang = low + size - screenSize;
        return overhang > 0.0f ? -std::min(overhang, low) : 0.0f;
    };
    const engine::Vector2 shift(
        pushBack(area.x, area.width, static_cast<float>(engine::Screen::Width())),
        pushBack(area.y, area.height, static_cast<float>(engine::Screen::Height())));
    if (shift.x == 0.0f && shift.y == 0.0f) {
        return;
    }
    // The shift is in screen pixels, so it is converted before it is added to the anchored
    // position.
    rect->SetAnchoredPosition(
        rect->AnchoredPosition() +
        engine::RectTransformUtility::ScreenDeltaToAnchoredDelta(*rect, shift));
    clamped = true;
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
    // The running scale is killed first, or two tweens would write the same scale.
    tween.Kill();
    tween = engine::DOScale(GetTransform(), scale, SCALE_TIME).SetEase(engine::Ease::InOutSine);
}
