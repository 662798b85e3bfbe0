#pragma once

#include "platform/tween/TweenTypes.h"

namespace engine {

// The easing curves, taken from tweeny rather than re-derived.
class Easing {
public:
    // Eased progress for a linear progress `fraction` in [0, 1]. The ends are pinned to exactly
    // 0 and 1: tweeny's exponential curves stop 2^-10 short of them, and a tween must land on
    // its end value.
    static float Evaluate(Ease ease, float fraction);
};

}  // namespace engine
