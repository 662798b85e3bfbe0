/*
 * Animates an object's position, model scale and rotation, each through its own tween handle.
 * Starting a new motion kills the previous tween of that kind, so two never drive the same value,
 * while a jump and a shrink can run side by side. Jumps move the object's transform; scaling
 * touches only the mainRender child, and is skipped when there is none.
 */
#include "goods/MovingObject.h"

#include <utility>

#include "platform/tween/Sequence.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

using engine::Ease;
using engine::Vector3;

void MovingObject::SetPosition(Vector3 target) {
    // A jump still running would overwrite the new position on its next update.
    movingTween.Kill();
    GetTransform().SetPosition(target);
}

void MovingObject::SetLocalPosition(Vector3 target) {
    movingTween.Kill();
    GetTransform().SetLocalPosition(target);
}

void MovingObject::Jump(Vector3 target, float time, float force, std::function<void()> finish) {
    StartJump(target, time, force, false, std::move(finish));
}

void MovingObject::LocalJump(Vector3 target, float time, float force,
                             std::function<void()> finish) {
    StartJump(target, time, force, true, std::move(finish));
}

void MovingObject::WorldRecyleJump(Vector3 target, float time) {
    Jump(target, time, 5.0f, [this] { Recyle(); });
    // The shrink lasts as long as the jump, so the model nears half size as it lands.
    ShrinkModel(0.5f, time);
}

void MovingObject::LocalRecyleJump(Vector3 target, float time) {
    LocalJump(target, time, 5.0f, [this] { Recyle(); });
    ShrinkModel(0.7f, time);
}

void MovingObject::ScaleUp() {
    // This also kills the running scale tween, so the growth starts from zero with nothing
    // competing.
    SetModelScale(0.0f);
    if (engine::Transform* model = mainRender.Get()) {
        scaleTween = engine::DOScale(*model, 1.0f, TIME_SCALE_UP);
    }
}

void MovingObject::ImpressScale() {
    scaleTween.Kill();
    engine::Transform* model = mainRender.Get();
    if (!model) {
        return;
    }
    // Swells to 1.2 in 0.1 s and settles at 1.0 in 0.2 s. It starts from the current scale, so a
    // shrunken model also ends at full size.
    scaleTween = engine::Tweens::Sequence()
                     .Append(engine::DOScale(*model, 1.2f, 0.1f).SetEase(Ease::InOutSine))
                     .Append(engine::DOScale(*model, 1.0f, 0.2f).SetEase(Ease::InOutSine));
}

void MovingObject::ScaleDownAndRecyle(float time) {
    scaleTween.Kill();
    engine::Transform* model = mainRender.Get();
    // With no model there is no tween whose end could recycle the object, so it is done at once
    // and time is ignored.
    if (!model) {
        Recyle();
        return;
    }
    scaleTween = engine::DOScale(*model, 0.0f, time).OnComplete([this] { Recyle(); });
}

void MovingObject::WorldRotate(Vector3 targetRotation, float time) {
    rotateTween.Kill();
    rotateTween = engine::DORotate(GetTransform(), targetRotation, time).SetEase(Ease::Linear);
}

void MovingObject::SetModelScale(float scale) {
    // Killed even when an exact scale is set at once, or the old tween would pull the model away
    // from it again.
    scaleTween.Kill();
    if (engine::Transform* model = mainRender.Get()) {
        model->SetLocalScale(Vector3::One() * scale);
    }
}

void MovingObject::StartJump(Vector3 target, float time, float force, bool local,
                             std::function<void()> finish) {
    movingTween.Kill();
    engine::Transform& transform = GetTransform();
    // The 1 asks for a single hop, with force as its height; local decides whether target is read
    // in the parent's space or the world's.
    engine::Sequence jump = local ? engine::DOLocalJump(transform, target, force, 1, time)
                                  : engine::DOJump(transform, target, force, 1, time);
    movingTween = jump.OnComplete([this, finish = std::move(finish)] {
        // The callback is optional, and calling an empty std::function would throw.
        if (finish) {
            finish();
        }
        ImpressScale();
    });
}

void MovingObject::ShrinkModel(float scale, float time) {
    scaleTween.Kill();
    if (engine::Transform* model = mainRender.Get()) {
        // Linear easing keeps the shrink even over the whole time.
        scaleTween = engine::DOScale(*model, scale, time).SetEase(Ease::Linear);
    }
}
