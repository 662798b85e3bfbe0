#pragma once

#include "platform/core/Event.h"

// The phone screen of a car's order; the screen itself comes with its own change.
class PhoneOrderGUI {
public:
    // The order is collected with this reward multiplier (1, or 3 after a watched ad).
    static inline engine::Event<float> OnCollect;
};
