#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"

namespace NimloExtension::UI::Animation {

// A pulse: out to `targetScale` in `time`, back to `originalScale` in `time2`, in-out-sine,
// for ever on unscaled time. It starts by itself the first time the widget is enabled when
// `autoPlay`; the play screen starts and stops the pulses it owns.
class ScaleAnim final : public engine::Behaviour {
public:
    void OnEnable() override;

    void PlayAnim();
    void StopAnim();
    bool IsPlaying() const { return pulse.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("autoPlay", &ScaleAnim::autoPlay);
        r.Field("originalScale", &ScaleAnim::originalScale);
        r.Field("targetScale", &ScaleAnim::targetScale);
        r.Field("time", &ScaleAnim::time);
        r.Field("time2", &ScaleAnim::time2);
    }

private:
    bool autoPlay = true;
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 targetScale{1.0f, 1.0f, 1.0f};
    float time = 0.7f;   // seconds out
    float time2 = 0.4f;  // seconds back

    bool started = false;
    engine::Sequence pulse;
};

}  // namespace NimloExtension::UI::Animation
