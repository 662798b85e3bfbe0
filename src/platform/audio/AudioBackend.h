#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// What makes sound of the sources. Playback position and the end of a clip are kept by the
// AudioSystem from the world's clock, not by the backend, so timing is the same with a
// device and headless; a backend only starts, pauses, stops and sets loudness of voices.
class AudioBackend {
public:
    using VoiceId = std::uint64_t;  // 0: no voice
    virtual ~AudioBackend() = default;
    // `gain` is linear (source volume times its mixer groups). 0 when the clip cannot play.
    virtual VoiceId Start(const AudioClip& clip, bool loop, float gain) = 0;
    // A voice that has already ended, or was never started, is ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
};

}  // namespace engine
