/*
 * Turns a haptic pulse into a two-motor rumble on the controller in use. Play counts the pulse,
 * asks the callback for the controller afresh each time, so one plugged in or pulled out needs no
 * notice here, and sends it the strengths and duration that RumbleFor picks.
 */
#include "platform/haptics/RumbleHaptics.h"

#include <SDL.h>

#include <numeric>
#include <utility>

namespace engine {

RumbleHaptics::RumbleHaptics(std::function<_SDL_GameController*()> controllerInUse)
    : controller(std::move(controllerInUse)) {}

RumbleHaptics::Rumble RumbleHaptics::RumbleFor(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
        case HapticPulse::LightImpact:
            return {0x1800, 0x3000, 20};
        case HapticPulse::SoftImpact:
            // Mostly the slow motor: a soft thud rather than a buzz.
            return {0x3000, 0x1000, 35};
        case HapticPulse::MediumImpact:
        case HapticPulse::Success:
            return {0x5000, 0x4000, 40};
        // Strengths are shares of 65535: here 0x9000 is about 56% on the slow motor and 0x6000
        // about 37% on the fast one.
        case HapticPulse::HeavyImpact:
        case HapticPulse::Warning:
            return {0x9000, 0x6000, 60};
        case HapticPulse::RigidImpact:
        case HapticPulse::Failure:
            return {0x6000, 0xA000, 50};
    }
    // Reached only by a value that is no enumerator; zero strengths mean no rumble.
    return {0, 0, 0};
}

void RumbleHaptics::Play(HapticPulse pulse) {
    ++counts[static_cast<int>(pulse)];
    SDL_GameController* pad = controller ? controller() : nullptr;
    if (!pad) {
        return;
    }
    const Rumble rumble = RumbleFor(pulse);
    // SDL returns 0 on success, so a controller that cannot rumble leaves rumbled as it was.
    if (SDL_GameControllerRumble(pad, rumble.lowFrequency, rumble.highFrequency,
                                 rumble.milliseconds) == 0) {
        ++rumbled;
    }
}

int RumbleHaptics::Total() const {
    return std::accumulate(counts.begin(), counts.end(), 0);
}

}  // namespace engine
