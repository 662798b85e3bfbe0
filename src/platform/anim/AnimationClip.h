#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/core/Asset.h"

namespace engine {

// A timed stretch of animation with its events. The primitive figures are posed by the
// renderer from the animator's state, so a clip carries timing, not keyframes.
class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    // A clip made in code (tests, figures built at run time) rather than read from content.
    AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events)
        : name(std::move(name)), length(length), loop(loop), events(std::move(events)) {}

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool Loop() const { return loop; }
    const std::vector<AnimationEvent>& Events() const { return events; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AnimationClip::name);
        r.Field("length", &AnimationClip::length);
        r.Field("loop", &AnimationClip::loop);
        r.Field("events", &AnimationClip::events);
    }

private:
    std::string name;
    float length = 1.0f;  // seconds [Limit: > 0]
    bool loop = false;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
