/*
 * Reads the system clock as fractional Unix seconds in UTC, then converts the result to local
 * time.
 */
#include "platform/core/SystemWallClock.h"

#include <chrono>

namespace engine {

DateTime SystemWallClock::Now() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(sinceEpoch).count();
    return DateTime::FromUnixSeconds(seconds, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace engine
