#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays through the sound device with SDL2_mixer, one mixer channel per voice (the channel
// count doubles when all are busy). Clips become sound chunks on first play and stay for the
// backend's life: synthesised ones from their rendered samples, files read from the audio
// folder in any format the mixer reads.
class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with a log line naming the reason, when no device opens. SDL picks the driver;
    // SDL_AUDIODRIVER chooses one.
    static std::unique_ptr<SdlAudioBackend> Open(std::filesystem::path audioFolder);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // 0, with a log line naming the clip once, when its file cannot be read.
    VoiceId Start(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;

    // True while the voice's channel is playing or paused.
    bool IsSounding(VoiceId voice) const;

private:
    explicit SdlAudioBackend(std::filesystem::path audioFolder);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    std::filesystem::path audioFolder;
    std::map<int, Mix_Chunk*> chunks;  // by clip identity; null for a clip that cannot load
    std::vector<VoiceId> channelVoices;
    VoiceId nextVoice = 1;
};

}  // namespace engine
