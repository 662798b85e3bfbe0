#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

// Grows an object to TargetScale and shrinks it back to OriginalScale, in-out-sine, one
// running scale tween at a time.
class ScaleObject : public engine::Behaviour {
public:
    void ScaleUp();
    void ScaleDown();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("timeScale", &ScaleObject::timeScale).AtLeast(0.0f);
        r.Field("OriginalScale", &ScaleObject::OriginalScale);
        r.Field("TargetScale", &ScaleObject::TargetScale);
    }

private:
    void ScaleTo(engine::Vector3 scale);

    float timeScale = 0.2f;  // seconds
    engine::Vector3 OriginalScale = engine::Vector3::One();
    engine::Vector3 TargetScale = engine::Vector3(1.1f, 1.1f, 1.1f);
    engine::Tween tween;
};
