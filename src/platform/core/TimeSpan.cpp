/*
 * Converts seconds to whole ticks: 1.5 becomes 15,000,000; halves round away from zero.
 */
#include "platform/core/TimeSpan.h"

#include <cmath>

namespace engine {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(std::llround(seconds * static_cast<double>(TICKS_PER_SECOND)));
}

}  // namespace engine
