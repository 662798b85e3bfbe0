/*
 * Drives the badge's own transform with one endless sequence, in which each Append opens a half
 * and the Join after it scales alongside the move.
 */
#include "ui/anim/NotificationAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

void NotificationAnim::Awake() {
    // Read before playing, because PlayEffect first calls StopEffect, which writes this position
    // back to the transform.
    startPosition = GetTransform().LocalPosition();
    if (autoPlay) {
        PlayEffect();
    }
}

void NotificationAnim::PlayEffect() {
    StopEffect();
    engine::Transform& transform = GetTransform();
    // StopEffect has just left TargetScale, so the first half needs its squashed starting scale
    // set again.
    transform.SetLocalScale(OriginalScale);
    const engine::Vector3 raised = startPosition + engine::Vector3(0.0f, MoveDistance, 0.0f);
    effect = engine::Tweens::Sequence()
                 .Append(engine::DOLocalMove(transform, raised, TimeMove).SetEase(MoveEase))
                 .Join(engine::DOScale(transform, TargetScale, TimeMove).SetEase(ScaleEase))
                 .Append(engine::DOLocalMove(transform, startPosition, TimeMove).SetEase(MoveEase))
                 .Join(engine::DOScale(transform, OriginalScale, TimeMove).SetEase(ScaleEase));
    effect.SetLoops(-1).SetUpdate(true).SetId(InstanceId()).SetTarget(&transform);
}

void NotificationAnim::StopEffect() {
    effect.Kill();
    GetTransform().SetLocalScale(TargetScale);
    GetTransform().SetLocalPosition(startPosition);
}
