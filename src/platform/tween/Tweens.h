#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTweener.h"

namespace engine {

// The tween library's entry points for the current world.
class Tweens {
public:
    // A tween of any float, Vector2, Vector3 or Color reached through a getter and setter. It
    // has no target: give it one (SetTarget) when the setter reaches an object that may die.
    template <TweenableValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Tween(
            Manager().Create<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
    }

    static engine::Sequence Sequence();

    // Calls back once `delay` seconds have passed, on unscaled time by default so it fires
    // while the game is paused. It has no target: target kills and safe mode never cancel it.
    static Tween DelayedCall(float delay, std::function<void()> callback,
                             bool ignoreTimeScale = true);

    // Each returns how many tweens it killed; see TweenControls::Kill for `complete`.
    // KillAll(false) is what a map change uses: no end callback of the old map runs.
    static int KillAll(bool complete = false);
    // Every tween whose target is that very object (a Transform's tweens, not those of
    // another component on the same game object).
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const TweenId& id, bool complete = false);
    static bool IsTweening(const Object& target, bool onlyPlaying = false);
    static bool IsTweening(const TweenId& id, bool onlyPlaying = false);

    static int TotalActiveTweens();
    static int TotalPlayingTweens();

private:
    static TweenManager& Manager();
};

}  // namespace engine
