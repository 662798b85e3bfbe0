/*
 * Records each started voice in a map under an id counted up from 1. Pausing or setting the gain
 * of a voice that was stopped or never started does nothing.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace engine {

AudioBackend::VoiceId SilentAudioBackend::Start(const AudioClip& clip, bool loop, float gain) {
    ++starts;
    const VoiceId voice = nextVoice++;
    // The clip is kept by address, not copied.
    voices[voice] = Voice{&clip, loop, false, gain};
    return voice;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto found = voices.find(voice); found != voices.end()) {
        found->second.paused = paused;
    }
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto found = voices.find(voice); found != voices.end()) {
        found->second.gain = gain;
    }
}

}  // namespace engine
