#pragma once

#include "foundation/RecylableObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

// A pooled screen widget that stays over a point of the 3-D world (an order bubble, a price
// tag, a progress ring). It is placed in its parent rectangle's space every frame; the setters
// return the widget so that a spawn can be chained. One that keeps inside the screen (a price
// tag that must stay readable) is pushed back in whole when its point nears an edge, and then
// counts as clamped: it no longer stands over its point.
class UIPositionControl : public NimloExtension::Common::RecylableObject {
public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    UIPositionControl* SetFollowTarget(engine::Transform* target);
    // Only the reference: the widget stays where it is in the hierarchy.
    UIPositionControl* SetParent(engine::RectTransform* parent);
    UIPositionControl* ResetTransform();
    // Places the widget over its target now.
    UIPositionControl* ResetPos();
    UIPositionControl* ScaleUp();
    UIPositionControl* ScaleDown();

    engine::Transform* Target() const { return target.Get(); }
    engine::RectTransform* Parent() const { return parent.Get(); }
    engine::RectTransform* Rect() const { return rect.Get(); }
    // True while the last placement had to move the widget to keep it inside the screen.
    bool Clamped() const { return clamped; }

    template <class R>
    static void Reflect(R& r) {
        RecylableObject::Reflect(r);
        r.Field("keepInsideScreen", &UIPositionControl::keepInsideScreen);
    }

    static constexpr float SCALE_UP = 1.3f;
    static constexpr float SCALE_TIME = 0.2f;

protected:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::RectTransform> parent;
    engine::Tween tween;

private:
    void ScaleTo(float scale);
    void KeepInsideScreen();

    bool keepInsideScreen = false;
    bool clamped = false;
};
