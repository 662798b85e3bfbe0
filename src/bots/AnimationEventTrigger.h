#pragma once

#include <map>
#include <string>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

// Named callback lists that the animation clips of a model call at their keyed event times
// (the player's net swing raises "OnCatch").
class AnimationEventTrigger : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    // The clips of the Animator on this object reach the lists through here.
    void OnAnimationEvent(const std::string& name) override { PatchEvent(name); }

    void RegisterEvent(const std::string& eventName, const void* subscriber,
                       engine::Event<>::Handler callback);
    // The entry stays, possibly empty, so a later PatchEvent of that name is still harmless.
    void UnregisterEvent(const std::string& eventName, const void* subscriber);
    void PatchEvent(const std::string& eventName);
    void ClearEvents();

private:
    std::map<std::string, engine::Event<>> events;
};
