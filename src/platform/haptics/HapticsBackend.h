/*
 * The interface through which Haptics::Play hands a pulse to the installed backend.
 */
#pragma once

#include "platform/haptics/HapticPulse.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticPulse pulse) = 0;
};

}  // namespace engine
