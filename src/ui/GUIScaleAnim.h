#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"
#include "ui/GUIAnim.h"

namespace NimloExtension::GUI::Animation {

// The panel grows from nothing on open and shrinks back on close, in scaled game time, so a
// paused game also holds its pop-ups mid-growth. A close during the opening shrinks from the
// scale reached so far; the opening's finish is then never called.
class GUIScaleAnim : public GUIAnim {
public:
    void Open(std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

    template <class R>
    static void Reflect(R& r) {
        GUIAnim::Reflect(r);
        r.Field("target", &GUIScaleAnim::target);
        r.Field("dontNeedCloseAnimation", &GUIScaleAnim::dontNeedCloseAnimation);
        r.Field("timeScaleUp", &GUIScaleAnim::timeScaleUp);
        r.Field("timeScaleDown", &GUIScaleAnim::timeScaleDown);
        r.Field("scaleUpEase", &GUIScaleAnim::scaleUpEase);
        r.Field("scaleDownEase", &GUIScaleAnim::scaleDownEase);
    }

private:
    void ScaleTo(float scale, float seconds, engine::Ease ease, std::function<void()> finish);

    engine::Ref<engine::Transform> target;
    // Closing is instant: the panel is hidden with its screen, at whatever scale it has.
    bool dontNeedCloseAnimation = false;
    float timeScaleUp = 0.3f;    // seconds
    float timeScaleDown = 0.2f;  // seconds
    engine::Ease scaleUpEase = engine::Ease::OutBack;
    engine::Ease scaleDownEase = engine::Ease::InBack;
    engine::Tween scaleTween;
};

}  // namespace NimloExtension::GUI::Animation
