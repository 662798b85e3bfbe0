#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Sequence.h"

// A gentle bob about the start position: up by `distance`, then for ever down to `distance`
// below and back up to `distance` above, `timeDo` each way, in-out-sine, on unscaled time.
// The random options draw the distance and the time once, so that neighbours bob out of step.
class UpDownAnimation : public engine::Behaviour {
public:
    void Start() override;
    bool IsPlaying() const { return bob.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("distance", &UpDownAnimation::distance);
        r.Field("timeDo", &UpDownAnimation::timeDo);
        r.Field("randomDistance", &UpDownAnimation::randomDistance);
        r.Field("distantRandom1", &UpDownAnimation::distantRandom1);
        r.Field("distantRandom2", &UpDownAnimation::distantRandom2);
        r.Field("randomTime", &UpDownAnimation::randomTime);
        r.Field("timeRandom1", &UpDownAnimation::timeRandom1);
        r.Field("timerandom2", &UpDownAnimation::timerandom2);
    }

private:
    float distance = 0.1f;  // local units
    float timeDo = 1.0f;    // seconds each way
    bool randomDistance = false;
    float distantRandom1 = 0.05f;
    float distantRandom2 = 0.15f;
    bool randomTime = false;
    float timeRandom1 = 0.3f;
    float timerandom2 = 0.7f;  // sic: the kit's spelling

    engine::Sequence bob;
};
