#pragma once

#include <cstdint>

#include "platform/core/DateTime.h"

namespace engine {

// The current world's clocks, as the game reads them. Inside FixedUpdate, GameTime is the time
// of the physics step and DeltaTime the fixed step.
class Time {
public:
    static float GameTime();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    // The wall-clock local date-time.
    static DateTime Now();
};

}  // namespace engine
