#pragma once

#include "platform/haptics/HapticsBackend.h"

namespace engine {

// The haptics layer the game calls; the app installs the backend (null when headless).
class Haptics {
public:
    static void SetBackend(HapticsBackend* backend) { current = backend; }
    static HapticsBackend* Backend() { return current; }
    static void Play(HapticPulse pulse) {
        if (current) {
            current->Play(pulse);
        }
    }

private:
    static inline HapticsBackend* current = nullptr;
};

}  // namespace engine
