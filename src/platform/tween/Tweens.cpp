/*
 * Forwards each call to the manager of whichever world is current at that moment, so a kill or a
 * query reaches that world's tweens alone. Even a count makes the manager when the world has none
 * yet.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/World.h"
#include "platform/tween/SequenceCore.h"

namespace engine {

TweenManager& Tweens::Manager() {
    return TweenManager::Of(World::Current());
}

engine::Sequence Tweens::Sequence() {
    return engine::Sequence(Manager().Create<SequenceCore>());
}

// The wait is a sequence holding one interval and nothing else. The callback hangs on its step
// completion, which leaves OnComplete unset for the caller.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto wait = Manager().Create<SequenceCore>();
    wait->AppendInterval(delay);
    return Tween(wait).OnStepComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
}

int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}

int Tweens::Kill(const Object& target, bool complete) {
    return Manager().Kill(target, complete);
}

int Tweens::Kill(const TweenId& id, bool complete) {
    return Manager().Kill(id, complete);
}

bool Tweens::IsTweening(const Object& target, bool onlyPlaying) {
    return Manager().IsTweening(target, onlyPlaying);
}

bool Tweens::IsTweening(const TweenId& id, bool onlyPlaying) {
    return Manager().IsTweening(id, onlyPlaying);
}

int Tweens::TotalActiveTweens() {
    return Manager().ActiveCount();
}

int Tweens::TotalPlayingTweens() {
    return Manager().PlayingCount();
}

}  // namespace engine
