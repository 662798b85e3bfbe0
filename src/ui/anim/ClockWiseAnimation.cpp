#include "ui/anim/ClockWiseAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

namespace NimloExtension::UI::Animation {

void ClockWiseAnimation::OnEnable() {
    StopClock();
    engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, SWING_DEGREES));
    swing = engine::Tweens::Sequence()
                .Append(engine::DOLocalRotate(transform,
                                              engine::Vector3(0.0f, 0.0f, -SWING_DEGREES), timeDo)
                            .SetEase(engine::Ease::InOutSine))
                .Append(engine::DOLocalRotate(transform, engine::Vector3(0.0f, 0.0f, SWING_DEGREES),
                                              timeDo)
                            .SetEase(engine::Ease::InOutSine));
    swing.SetLoops(-1).SetUpdate(true).SetId(InstanceId()).SetTarget(&transform);
}

void ClockWiseAnimation::StopClock() {
    swing.Kill();
}

int ClockWiseAnimation::GetMultiplyByAngle() const {
    // q and -q are the same rotation; the bands are written for the one with w >= 0, where the
    // -89° end has a negative z, whichever way the swing's Euler angles came round.
    const engine::Quaternion rotation = GetTransform().LocalRotation();
    return MultiplyForRotationZ(rotation.w < 0.0f ? -rotation.z : rotation.z);
}

int ClockWiseAnimation::MultiplyForRotationZ(float q) {
    if (q <= -0.6f) {
        return 5;
    }
    if (q < -0.2f) {
        return 4;
    }
    if (q < 0.44444445f) {
        return 3;
    }
    return 2;
}

}  // namespace NimloExtension::UI::Animation
