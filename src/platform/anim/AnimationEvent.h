#pragma once

#include <string>

namespace engine {

// A named moment of a clip ("OnCatch" at 0.4 s) that the animator reports to the object's
// behaviours when playback passes it.
struct AnimationEvent {
    std::string name;
    float time = 0.0f;  // seconds from the clip's start [Limit: 0..clip length]

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AnimationEvent::name);
        r.Field("time", &AnimationEvent::time);
    }
};

}  // namespace engine
