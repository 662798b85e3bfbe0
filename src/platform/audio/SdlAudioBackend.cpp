/*
 * Turns play requests into SDL2_mixer channel calls. Open brings up the audio subsystem and the
 * device, and the destructor takes them down in reverse. Start gets the clip's chunk from a cache,
 * finds a channel that is not playing and records a new voice id at that channel's index. Later
 * calls look the id up there, so a voice whose channel has been reused is not found and the call
 * changes nothing.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/core/Debug.h"

namespace engine {

namespace {

constexpr int FIRST_CHANNEL_COUNT = 32;
constexpr int DEVICE_BUFFER_FRAMES = 1024;

// Writes the low `size` bytes, lowest first whatever the host's byte order: 0x1234 with size 2
// becomes 0x34, 0x12.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A RIFF/WAVE image of mono 16-bit samples, which the mixer converts to the device format.
std::vector<std::uint8_t> WaveImage(const std::vector<std::int16_t>& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    auto text = [&](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
    text("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 8 less than the whole image: 3
    // samples give 6 data bytes, 42 here and 50 in total.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    text("WAVE");
    text("fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, ClipSynthesizer::SAMPLE_RATE, 4);
    PutLittleEndian(bytes, ClipSynthesizer::SAMPLE_RATE * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    text("data");
    PutLittleEndian(bytes, dataSize, 4);
    for (std::int16_t sample : samples) {
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

int MixerVolume(float gain) {
    return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::filesystem::path audioFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: the audio system did not start (") +
                          SDL_GetError() + "); playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, DEVICE_BUFFER_FRAMES) != 0) {
        Debug::LogWarning(std::string("No sound: no audio device opened (") + Mix_GetError() +
                          "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(audioFolder)));
}

SdlAudioBackend::SdlAudioBackend(std::filesystem::path audioFolder)
    : audioFolder(std::move(audioFolder)) {
    channelVoices.assign(static_cast<std::size_t>(Mix_AllocateChannels(FIRST_CHANNEL_COUNT)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop first, as they may still be reading the chunks freed next.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const AudioClip& clip) {
    if (auto found = chunks.find(clip.InstanceId()); found != chunks.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (clip.File().empty()) {
        const std::vector<std::uint8_t> image = WaveImage(ClipSynthesizer::Render(clip));
        // The image has to last only through the load: the mixer fills its own buffer, and the 1
        // makes it close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    } else {
        chunk = Mix_LoadWAV((audioFolder / clip.File()).string().c_str());
    }
    if (!chunk) {
        Debug::LogWarning("Audio clip '" + clip.Path() + "' cannot be played (file '" +
                          clip.File() + "'): " + Mix_GetError());
    }
    // A failed load is stored as null too, so later plays neither retry nor warn again.
    chunks[clip.InstanceId()] = chunk;
    return chunk;
}

int SdlAudioBackend::FreeChannel() {
    for (std::size_t channel = 0; channel < channelVoices.size(); ++channel) {
        // A paused channel still counts as playing, so its voice keeps it.
        if (!Mix_Playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    // With all 32 busy the mixer is asked for 64 and channel 32, the first new one, is returned;
    // -1 if the count did not grow.
    const int first = static_cast<int>(channelVoices.size());
    channelVoices.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
    return first < static_cast<int>(channelVoices.size()) ? first : -1;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // 0 marks a channel that holds no voice, so searching for it would match an idle channel.
    if (voice == 0) {
        return -1;
    }
    auto found = std::find(channelVoices.begin(), channelVoices.end(), voice);
    return found == channelVoices.end() ? -1 : static_cast<int>(found - channelVoices.begin());
}

AudioBackend::VoiceId SdlAudioBackend::Start(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = ChunkOf(clip);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) {
        return 0;
    }
    // Set before playback so the sound does not begin at the channel's previous volume.
    Mix_Volume(channel, MixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        return 0;
    }
    const VoiceId voice = nextVoice++;
    channelVoices[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(gain));
    }
}

bool SdlAudioBackend::IsSounding(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A finished sound leaves its id in the table until the channel is reused, so finding the id
    // is not enough.
    return channel >= 0 && Mix_Playing(channel);
}

}  // namespace engine
