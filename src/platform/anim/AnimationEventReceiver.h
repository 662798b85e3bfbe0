#pragma once

#include <string>

namespace engine {

// Implemented by a Behaviour that wants the named events of the clips played by the Animator
// on its own object ("OnCatch" as the net swing reaches the thief). Delivered to disabled
// behaviours too, as the engines' messages are.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const std::string& name) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace engine
