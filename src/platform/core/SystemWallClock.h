/*
 * Declares the wall clock that reads the computer's own time.
 */
#pragma once

#include "platform/core/WallClock.h"

namespace engine {

class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
};

}  // namespace engine
