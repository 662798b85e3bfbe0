#pragma once

#include "platform/ui/Joystick.h"

namespace engine {

// A joystick whose base stays where the layout puts it.
class FixedJoystick final : public Joystick {
public:
    template <class R>
    static void Reflect(R& r) {
        Joystick::Reflect(r);
    }
};

}  // namespace engine
