/*
 * Adds up the per-kind counters on request, so no separate total has to be kept in step.
 */
#include "platform/haptics/NullHaptics.h"

#include <numeric>

namespace engine {

int NullHaptics::Total() const {
    return std::accumulate(counts.begin(), counts.end(), 0);
}

}  // namespace engine
