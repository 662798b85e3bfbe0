#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace engine {

// A move from one clip to another when every condition holds ("OnChangeState" set and
// "StateType" equals 1: play "Run"). The triggers it tests are cleared when it fires.
struct AnimatorTransition {
    std::string from;  // clip name; empty for any clip, the playing one included
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Waits until the playing clip has run its full length once since it started.
    bool atEnd = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("from", &AnimatorTransition::from);
        r.Field("to", &AnimatorTransition::to);
        r.Field("conditions", &AnimatorTransition::conditions);
        r.Field("atEnd", &AnimatorTransition::atEnd);
    }
};

}  // namespace engine
