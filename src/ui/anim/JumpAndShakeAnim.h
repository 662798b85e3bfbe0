#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"

namespace NimloExtension::UI {

// A widget that squashes, jumps, shakes at the top, falls and squashes on landing, then rests
// and starts again. The cycle runs on the kit's manager object, so disabling the widget does
// not stop it; destroying the widget does.
//
// With the defaults, from the start of a cycle (real time):
//   0.0 s  squash to (2, 0.5)          0.2 s  rise 15 while back to rest scale
//   0.4 s  swing to -15, three full swings of ±15, back to 0 (0.7 s in all)
//   1.1 s  fall                         1.2 s  landing squash, 1.3 s back to rest
//   1.4 s  rest for 2 s; the next cycle squashes at 3.4 s (plus a frame per pivot change)
class JumpAndShakeAnim : public engine::Behaviour {
public:
    static constexpr int SWINGS = 3;

    void Awake() override;
    void OnDestroy() override;

    // Restarts from the first step at the rest pose; one cycle runs at a time. Does nothing
    // before the widget was first active.
    void PlayEffect();
    void StopEffect();
    bool IsPlaying() const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("autoPlay", &JumpAndShakeAnim::autoPlay);
        r.Field("stretchScale", &JumpAndShakeAnim::stretchScale);
        r.Field("stretchScale2", &JumpAndShakeAnim::stretchScale2);
        r.Field("step1Pivot", &JumpAndShakeAnim::step1Pivot);
        r.Field("step2Pivot", &JumpAndShakeAnim::step2Pivot);
        r.Field("moveDistance", &JumpAndShakeAnim::moveDistance);
        r.Field("shakeAngle", &JumpAndShakeAnim::shakeAngle);
        r.Field("normalScale", &JumpAndShakeAnim::normalScale);
        r.Field("timeStretch", &JumpAndShakeAnim::timeStretch);
        r.Field("timeStretch2", &JumpAndShakeAnim::timeStretch2);
        r.Field("timeDelay", &JumpAndShakeAnim::timeDelay);
        r.Field("timeMove", &JumpAndShakeAnim::timeMove);
        r.Field("timeMove2", &JumpAndShakeAnim::timeMove2);
        r.Field("timeShake", &JumpAndShakeAnim::timeShake);
        r.Field("moveUpEase", &JumpAndShakeAnim::moveUpEase);
        r.Field("moveDownEase", &JumpAndShakeAnim::moveDownEase);
    }

private:
    engine::Routine Cycle();
    engine::Tween& Own(engine::Tween& tween) const;
    void SetPivot(engine::Vector2 pivot);
    void ScaleTo(engine::Vector3 scale, float seconds);
    void MoveYTo(float y, float seconds, engine::Ease ease);
    void SwingTo(float angle, float seconds);

    bool autoPlay = false;
    engine::Vector3 stretchScale{2.0f, 0.5f, 1.0f};
    engine::Vector3 stretchScale2{1.428571f, 0.7f, 1.0f};
    engine::Vector2 step1Pivot{0.5f, 0.2f};
    engine::Vector2 step2Pivot{0.5f, 0.5f};
    float moveDistance = 15.0f;  // local units
    float shakeAngle = 15.0f;    // degrees
    engine::Vector3 normalScale{1.0f, 1.0f, 1.0f};
    float timeStretch = 0.2f;  // seconds, as every time below
    float timeStretch2 = 0.1f;
    float timeDelay = 2.0f;
    float timeMove = 0.2f;
    float timeMove2 = 0.1f;
    float timeShake = 0.1f;  // one full swing
    engine::Ease moveUpEase = engine::Tweener::DEFAULT_EASE;
    engine::Ease moveDownEase = engine::Tweener::DEFAULT_EASE;

    engine::Ref<engine::RectTransform> rect;
    engine::Vector3 originalPos;
    engine::Coroutine currentEffect;
    // Set when created (Awake): only then are the rest pose taken and OnDestroy sure to run,
    // which ends the cycle that the manager object runs for this widget.
    bool woken = false;
};

}  // namespace NimloExtension::UI
