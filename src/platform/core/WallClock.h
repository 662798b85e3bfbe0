#pragma once

#include "platform/core/DateTime.h"

namespace engine {

// The wall-clock local date-time (income clock, return-to-game rule). Only the windowed game
// reads the operating system's clock; headless runs use a virtual one.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

}  // namespace engine
