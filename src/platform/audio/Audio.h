#pragma once

#include "platform/audio/AudioBackend.h"

namespace engine {

// The backend every world's sources play through; the app installs it (a device when one
// opens, silent when headless). Without one, sources still keep time and play silently.
class Audio {
public:
    static void SetBackend(AudioBackend* backend) { current = backend; }
    // Never null: the installed backend, else a silent one.
    static AudioBackend& Backend();

private:
    static inline AudioBackend* current = nullptr;
};

}  // namespace engine
