/*
 * Runs the jump as a coroutine that starts a tween for each step and then waits out that step's
 * time, so the waits set the order and the tweens do the moving. Awake records the rest position,
 * PlayEffect hands Cycle to the manager object, and StopEffect ends both the coroutine and its
 * tweens. Heights are measured from `originalPos`, so Awake has to run before any play.
 */
#include "ui/anim/JumpAndShakeAnim.h"

#include "foundation/AutoInstantiateSingleton.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

namespace NimloExtension::UI {

using Common::NimloExtensionsManager;

void JumpAndShakeAnim::Awake() {
    rect = GetComponent<engine::RectTransform>();
    originalPos = GetTransform().LocalPosition();
    // Set after the position is taken, because StopEffect writes that position back, and before
    // the autoplay, because PlayEffect refuses while this is false.
    woken = true;
    if (autoPlay) {
        PlayEffect();
    }
}

void JumpAndShakeAnim::OnDestroy() {
    StopEffect();
}

void JumpAndShakeAnim::PlayEffect() {
    if (!woken) {
        engine::Debug::LogWarning("JumpAndShakeAnim on '" + GetGameObject().Path() +
                                  "' was asked to play before its object was ever active; it "
                                  "has no rest pose yet, so it stays still");
        return;
    }
    StopEffect();
    currentEffect = NimloExtensionsManager::Instance()->StartCoroutine(Cycle());
}

void JumpAndShakeAnim::StopEffect() {
    if (currentEffect) {
        // The coroutine was started on the manager, so it is stopped through the world's routines
        // rather than as one of this component's own.
        GetWorld().Routines().Stop(currentEffect);
        currentEffect = {};
    }
    // Goes between stopping the coroutine, which could start more tweens, and resetting the pose,
    // which a live tween would overwrite.
    engine::Tweens::Kill(engine::TweenId(InstanceId()));
    GetTransform().SetLocalScale(normalScale);
    GetTransform().SetLocalPosition(originalPos);
}

bool JumpAndShakeAnim::IsPlaying() const {
    // Only StopEffect clears the handle, so a set handle alone does not prove that the routine
    // still runs.
    return currentEffect && GetWorld().Routines().IsRunning(currentEffect);
}

engine::Routine JumpAndShakeAnim::Cycle() {
    SetPivot(step1Pivot);
    co_await engine::WaitForEndOfFrame();
    while (true) {
        ScaleTo(stretchScale, timeStretch);
        co_await engine::WaitForSecondsRealtime(timeStretch);
        // The scale and the rise run together and last equally long, so the one wait below covers
        // both.
        ScaleTo(normalScale, timeMove);
        MoveYTo(originalPos.y + moveDistance, timeMove, moveUpEase);
        co_await engine::WaitForSecondsRealtime(timeMove);
        SetPivot(step2Pivot);
        co_await engine::WaitForEndOfFrame();
        // From upright to one side is half a swing, so it gets half the time: 15 degrees in 0.05 s
        // is the same speed as 30 degrees in 0.1 s.
        SwingTo(-shakeAngle, timeShake / 2);
        co_await engine::WaitForSecondsRealtime(timeShake / 2);
        for (int swing = 0; swing < SWINGS; ++swing) {
            SwingTo(shakeAngle, timeShake);
            co_await engine::WaitForSecondsRealtime(timeShake);
            SwingTo(-shakeAngle, timeShake);
            co_await engine::WaitForSecondsRealtime(timeShake);
        }
        SwingTo(0.0f, timeShake / 2);
        co_await engine::WaitForSecondsRealtime(timeShake / 2);
        SetPivot(step1Pivot);
        co_await engine::WaitForEndOfFrame();
        // Falls to the recorded height rather than by `moveDistance`, so no error builds up from
        // cycle to cycle.
        MoveYTo(originalPos.y, timeMove2, moveDownEase);
        co_await engine::WaitForSecondsRealtime(timeMove2);
        ScaleTo(stretchScale2, timeStretch2);
        co_await engine::WaitForSecondsRealtime(timeStretch2);
        ScaleTo(normalScale, timeStretch2);
        co_await engine::WaitForSecondsRealtime(timeStretch2);
        co_await engine::WaitForSecondsRealtime(timeDelay);
        SetPivot(step1Pivot);
        co_await engine::WaitForEndOfFrame();
    }
}

void JumpAndShakeAnim::SetPivot(engine::Vector2 pivot) {
    if (rect) {
        rect->SetPivot(pivot);
    }
}

// The cycle's tweens run on unscaled time and carry this component's id, so StopEffect kills
// exactly them.
engine::Tween& JumpAndShakeAnim::Own(engine::Tween& tween) const {
    return tween.SetUpdate(true).SetId(InstanceId());
}

void JumpAndShakeAnim::ScaleTo(engine::Vector3 scale, float seconds) {
    engine::Tween tween = engine::DOScale(GetTransform(), scale, seconds);
    Own(tween);
}

void JumpAndShakeAnim::MoveYTo(float y, float seconds, engine::Ease ease) {
    // x and z are taken from where the widget is now, so the move changes just the height.
    engine::Vector3 end = GetTransform().LocalPosition();
    end.y = y;
    engine::Tween tween = engine::DOLocalMove(GetTransform(), end, seconds);
    Own(tween).SetEase(ease);
}

void JumpAndShakeAnim::SwingTo(float angle, float seconds) {
    engine::Tween tween =
        engine::DOLocalRotate(GetTransform(), engine::Vector3(0.0f, 0.0f, angle), seconds);
    Own(tween).SetEase(engine::Ease::Linear);
}

}  // namespace NimloExtension::UI
