#pragma once

#include <concepts>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/LiveTarget.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTweener.h"

namespace engine {

// A value tween on one component, made in the component's world and targeting it: kills by
// that component find it, and it stops silently once the component is destroyed.
// `read(T&)` and `write(T&, V)` reach the value.
template <TweenableValue V, class T, class Read, class Write>
requires std::derived_from<T, Component> Tween TargetTween(T& target, Read read, Write write, V end,
                                                           float duration) {
    const Ref<T> object(&target);
    auto core = TweenManager::Of(target.GetWorld())
                    .template Create<ValueTweener<V>>(
                        std::function<V()>([object, read] { return read(LiveTarget(object)); }),
                        std::function<void(V)>(
                            [object, write](V value) { write(LiveTarget(object), value); }),
                        end, duration);
    return Tween(core).SetTarget(&target);
}

}  // namespace engine
