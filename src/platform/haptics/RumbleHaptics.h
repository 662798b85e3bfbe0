#pragma once

#include <array>
#include <functional>

#include "platform/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace engine {

// Pulses as short rumbles of the connected game controller. Every pulse is counted as
// NullHaptics counts it, whether or not a controller was there to feel it.
class RumbleHaptics final : public HapticsBackend {
public:
    struct Rumble {
        unsigned short lowFrequency;   // 0 to 65535
        unsigned short highFrequency;  // 0 to 65535
        unsigned int milliseconds;
    };

    // `controller` names the controller in use now, or null.
    explicit RumbleHaptics(std::function<_SDL_GameController*()> controller);

    void Play(HapticPulse pulse) override;
    int Count(HapticPulse pulse) const { return counts[static_cast<int>(pulse)]; }
    int Total() const;
    // Pulses a controller was asked to rumble for.
    int Rumbled() const { return rumbled; }

    static Rumble RumbleFor(HapticPulse pulse);

private:
    std::function<_SDL_GameController*()> controller;
    std::array<int, 9> counts{};
    int rumbled = 0;
};

}  // namespace engine
