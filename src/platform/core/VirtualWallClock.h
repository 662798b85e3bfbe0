#pragma once

#include "platform/core/FrameClock.h"
#include "platform/core/WallClock.h"

namespace engine {

// A wall clock that starts at a given local date-time and advances with the world's unscaled
// time, so a headless run at any speed sees the same dates.
class VirtualWallClock final : public WallClock {
public:
    VirtualWallClock(DateTime start, const FrameClock& clock)
        : start(start.ToLocalTime()), clock(clock) {}
    DateTime Now() const override { return start.AddSeconds(clock.unscaledTime + skipped); }
    // Wall-clock time that passes while no frame runs (an application paused for a while).
    void Skip(double seconds) { skipped += seconds; }

private:
    DateTime start;
    double skipped = 0.0;
    const FrameClock& clock;
};

}  // namespace engine
