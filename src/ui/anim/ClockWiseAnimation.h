#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Sequence.h"

namespace NimloExtension::UI::Animation {

// A needle swinging between +89° and -89° about z, `timeDo` each way, in-out-sine, for ever
// on unscaled time; it starts afresh at +89° every time it is enabled. Where the needle
// points gives a multiplier (GetMultiplyByAngle), for a "stop the needle" reward.
class ClockWiseAnimation : public engine::Behaviour {
public:
    static constexpr float SWING_DEGREES = 89.0f;

    void OnEnable() override;

    void StopClock();
    bool IsPlaying() const { return swing.IsActive(); }
    // From the z component q of the needle's local rotation (as a unit rotation with w >= 0): 5
    // when q <= -0.6, 4 when -0.6 < q < -0.2, 3 when -0.2 <= q < 0.44444445, 2 otherwise. The bands
    // meet, so every angle has exactly one multiplier.
    int GetMultiplyByAngle() const;
    static int MultiplyForRotationZ(float q);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("timeDo", &ClockWiseAnimation::timeDo);
    }

private:
    float timeDo = 0.5f;  // seconds each way

    engine::Sequence swing;
};

}  // namespace NimloExtension::UI::Animation
