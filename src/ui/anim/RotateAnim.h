#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace NimloExtension::UI::Animation {

// A steady spin: adds `targetRotate` about the world axes every `time` seconds, linear, for
// ever on unscaled time; each turn starts where the last one ended.
class RotateAnim : public engine::Behaviour {
public:
    void Start() override;
    bool IsPlaying() const { return spin.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("targetRotate", &RotateAnim::targetRotate);
        r.Field("time", &RotateAnim::time);
    }

private:
    engine::Vector3 targetRotate{0.0f, 0.0f, 360.0f};  // degrees per turn
    float time = 5.0f;                                 // seconds per turn

    engine::Tween spin;
};

}  // namespace NimloExtension::UI::Animation
