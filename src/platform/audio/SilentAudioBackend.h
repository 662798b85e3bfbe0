#pragma once

#include <map>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers what it was asked: headless runs, machines without a sound
// device, and tests.
class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;
    };

    VoiceId Start(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override { voices.erase(voice); }
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;

    // The voices started and not yet stopped.
    const std::map<VoiceId, Voice>& Voices() const { return voices; }
    int StartCount() const { return starts; }

private:
    std::map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;
    int starts = 0;
};

}  // namespace engine
