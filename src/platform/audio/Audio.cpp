/*
 * Chooses the backend on each call, so one installed later serves the next Play.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/SilentAudioBackend.h"

namespace engine {

AudioBackend& Audio::Backend() {
    static SilentAudioBackend silent;
    return current ? *current : silent;
}

}  // namespace engine
