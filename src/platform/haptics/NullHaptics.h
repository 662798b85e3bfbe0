#pragma once

#include <array>

#include "platform/haptics/HapticsBackend.h"

namespace engine {

// Plays nothing and counts what it was asked for: headless runs and tests.
class NullHaptics final : public HapticsBackend {
public:
    void Play(HapticPulse pulse) override { ++counts[static_cast<int>(pulse)]; }
    int Count(HapticPulse pulse) const { return counts[static_cast<int>(pulse)]; }
    int Total() const;

private:
    std::array<int, 9> counts{};
};

}  // namespace engine
