#pragma once

#include "platform/tween/TweenControls.h"

namespace engine {

// A handle to a tweener, a sequence or a delayed call; see TweenControls.
class Tween : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;
};

}  // namespace engine
