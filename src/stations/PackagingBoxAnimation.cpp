/*
 * Keeps the animator triggers, the closed flag and the lid's swing in step; animator and lid are
 * each optional, and the flag is kept even without them.
 */
#include "stations/PackagingBoxAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/tween/TransformShortcuts.h"

void PackagingBoxAnimation::Awake() {
    animator = GetComponent<engine::Animator>();
    openHash = engine::Animator::StringToHash(START_PRODUCTION);
    closeHash = engine::Animator::StringToHash(STOP_PRODUCTION);
}

void PackagingBoxAnimation::Open() {
    if (animator) {
        animator->SetTrigger(openHash);
    }
    closed = false;
    SwingLid(lidOpenRotation);
}

void PackagingBoxAnimation::Close() {
    if (animator) {
        animator->SetTrigger(closeHash);
    }
    closed = true;
    SwingLid(lidClosedRotation);
}

void PackagingBoxAnimation::ResetOpen() {
    if (animator) {
        // A trigger set but not yet consumed would otherwise still fire after the reset and take
        // the reused box out of its open state.
        animator->ResetTrigger(openHash);
        animator->ResetTrigger(closeHash);
    }
    closed = false;
    // A swing still running would pull the lid away from the pose set below.
    lidTween.Kill();
    if (engine::Transform* hinge = lid.Get()) {
        hinge->SetLocalEulerAngles(lidOpenRotation);
    }
}

void PackagingBoxAnimation::SwingLid(engine::Vector3 localEuler) {
    lidTween.Kill();
    if (engine::Transform* hinge = lid.Get()) {
        lidTween = engine::DOLocalRotate(*hinge, localEuler, LID_SWING_SECONDS);
    }
}
