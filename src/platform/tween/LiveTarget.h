#pragma once

#include <stdexcept>

#include "platform/core/Ref.h"

namespace engine {

// The object behind a tween's getter or setter. Throwing when it is gone lets safe mode stop
// the tween even when its target was changed to something else.
template <class T>
T& LiveTarget(const Ref<T>& object) {
    if (!object) {
        throw std::runtime_error("the tweened object was destroyed");
    }
    return *object;
}

}  // namespace engine
