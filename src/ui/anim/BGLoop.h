#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

// An endlessly scrolling background strip: its anchored position runs to (0, -its height) in
// `timeMove`, linear, and jumps back to the start each time, on unscaled time. The strip's
// art repeats every height, so the jump does not show.
class BGLoop : public engine::Behaviour {
public:
    void Start() override;
    bool IsPlaying() const { return scroll.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("timeMove", &BGLoop::timeMove);
    }

private:
    float timeMove = 10.0f;  // seconds per height

    engine::Tween scroll;
};
