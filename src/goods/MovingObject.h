#pragma once

#include <functional>

#include "foundation/RecylableObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

// A pooled object that travels by short tweened jumps and bounces its visible model. It keeps
// at most one running tween per kind (position, scale, rotation): starting one kills the
// running one of that kind without its end callback, and the kinds never touch each other.
// Scale effects act on the model (`mainRender`) only, so the object's own scale stays free for
// whoever holds it.
class MovingObject : public NimloExtension::Common::RecylableObject {
public:
    // Seconds of the scale-in of ScaleUp.
    static constexpr float TIME_SCALE_UP = 0.5f;

    engine::Transform* MainRender() const { return mainRender.Get(); }
    void SetMainRender(engine::Transform* value) { mainRender = value; }

    void SetPosition(engine::Vector3 target);
    void SetLocalPosition(engine::Vector3 target);
    // One arc of height `force` to the world point `target` in `time` seconds; at the end
    // `finish` (when given), then the impress bounce.
    void Jump(engine::Vector3 target, float time, float force,
              std::function<void()> finish = nullptr);
    // As Jump, with `target` in the parent's space.
    void LocalJump(engine::Vector3 target, float time, float force,
                   std::function<void()> finish = nullptr);
    // A jump of height 5 that hands the object back to its pool on landing, the model
    // shrinking to half size on the way. The bounce after landing ends at unit scale, which
    // is what the next user of the pooled object expects.
    void WorldRecyleJump(engine::Vector3 target, float time);
    // As WorldRecyleJump in the parent's space, shrinking to 0.7.
    void LocalRecyleJump(engine::Vector3 target, float time);
    // The model grows in from nothing over TIME_SCALE_UP.
    void ScaleUp();
    // A short bounce of the model: to 1.2 in 0.1 s, back to 1 in 0.2 s.
    void ImpressScale();
    void ScaleDownAndRecyle(float time);
    // To the world Euler angles by the shortest way, at an even pace.
    void WorldRotate(engine::Vector3 targetRotation, float time);

    bool IsMoving() const { return movingTween.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        RecylableObject::Reflect(r);
        r.Field("mainRender", &MovingObject::mainRender);
    }

protected:
    // Kills the scale tween and sets the model's scale at once (no model: nothing to do).
    void SetModelScale(float scale);

private:
    void StartJump(engine::Vector3 target, float time, float force, bool local,
                   std::function<void()> finish);
    void ShrinkModel(float scale, float time);

    engine::Ref<engine::Transform> mainRender;
    engine::Tween movingTween;
    engine::Tween scaleTween;
    engine::Tween rotateTween;
};
