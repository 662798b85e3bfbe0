#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Turns a transform by interpolating Euler angles from its current ones, as the rotate
// shortcuts do (not a slerp). Fast mode takes an end above 360 modulo 360 and turns each
// axis by its difference wrapped into [-180, 180]: per axis the short way. Relative: the end
// is the turn itself. The additive modes compose the turn so far with the start rotation
// instead of adding Euler angles, so the axes are the world's or the object's own.
class EulerTweener final : public Tweener {
public:
    EulerTweener(TweenManager& manager, Ref<Transform> transform, bool local, Vector3 end,
                 double duration, RotateMode mode);

private:
    void CaptureStart() override;
    void ApplyAt(double elapsed) override;
    bool IsAdditive() const;

    Ref<Transform> transform;
    bool local;
    RotateMode mode;
    Vector3 start;
    Quaternion startRotation;
    Vector3 end;
    Vector3 change;
};

}  // namespace engine
