#pragma once

#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Ref.h"
#include "services/AudioItem.h"
#include "services/AudioMixerGroupType.h"
#include "services/SoundPlayer.h"

// The game's one sound service: effects and one looping music track through a pool of
// AudioItems routed into the groups of `mainMixer`, with the switches and volumes kept in the
// preference store. Placed in the splash scene and kept across map loads.
class AudioManager : public NimloExtension::Common::Singleton<AudioManager> {
public:
    // Stored keys, letter for letter.
    static constexpr std::string_view SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
    static constexpr std::string_view BG_MUSIC_VOLUME_KEY = "BG_MUSIC_VOLUME_KEY";
    static constexpr std::string_view IS_SFX_ON_KEY = "IS_SFX_ON_KEY";
    static constexpr std::string_view IS_MUSIC_ON_KEY = "IS_MUSIC_ON_KEY";
    static constexpr std::string_view IS_ALL_ON_KEY = "IS_ALL_ON_KEY";
    // Exposed volume parameters of the mixer, in decibels.
    static constexpr std::string_view MASTER_VOLUME = "MasterVolume";
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
    static constexpr std::string_view SFX_VOLUME = "SfxVolume";
    // What the switches set a parameter to when they turn a group off.
    static constexpr float MUTED_DECIBELS = -80.0f;

    // Sets the mixer from the stored settings and fills the pool.
    void Start() override;

    void PlaySFX(engine::AudioClip* clip);
    void PlaySFX(int index);
    // Null without a clip. A one-shot player returns to the pool when its clip ends; a
    // looping one is the caller's.
    AudioItem* PlaySound(engine::AudioClip* clip, AudioMixerGroupType mixerType, bool isLoop);
    void PlayButtonClickSFX();
    // Plays at most once per delay; `timeDelay` is the delay that governs the next call.
    void PlayDelaySFX(engine::AudioClip* clip, float timeDelay);
    SoundPlayer& GetSoundPlayer(int id);

    // The same clip keeps playing without a restart.
    void ChangeBGMusic(engine::AudioClip* clip);
    void ChangeBGMusic(int index);
    void PauseBGMusic();
    void UnPauseBGMusic();

    // Each flips its switch and returns the new state.
    bool TurnOnOffSFX();
    bool TurnOnOffAll();

    // Linear volumes 0..1; a stored value outside that range is reported and replaced by the
    // default.
    float SFXVolume() const;
    void SetSFXVolume(float value);
    float BGMusicVolume() const;
    void SetBGMusicVolume(float value);
    bool IsSFXOn() const;
    void SetIsSFXOn(bool value);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool value);
    bool IsAllOn() const;
    void SetIsAllOn(bool value);

    // Sets the parameter to 20 * log10(value + 1e-6) dB: 1 is 0 dB, 0.5 about -6.02 dB, and
    // 0 stays finite at -120 dB.
    void SetMixerVolume(std::string_view key, float value);

    // The oldest free player, else a new one under the manager: a sound never fails for
    // lack of players, and the pool only grows.
    AudioItem* GetAudioItem();
    void RecycleAudioItem(AudioItem* item);
    // The first group of the mixer whose path matches the type's name; null without a mixer.
    engine::AudioMixerGroup* GetMixerGroup(AudioMixerGroupType mixerType) const;

    engine::AudioMixer* MainMixer() const { return mainMixer; }
    AudioItem* BGAudioItem() const { return bgAudioItem.Get(); }
    std::size_t UnusedAudioItemCount() const { return UnuseAudioItems.size(); }

    template <class R>
    static void Reflect(R& r) {
        Singleton::Reflect(r);
        // "Amout" is the scene field's spelling.
        r.Field("defaultAudioItemAmout", &AudioManager::defaultAudioItemAmout);
        r.Field("mainMixer", &AudioManager::mainMixer);
        r.Field("audioItemPrefab", &AudioManager::audioItemPrefab);
        r.Field("SFXClips", &AudioManager::SFXClips);
        r.Field("BGMusicClips", &AudioManager::BGMusicClips);
        r.Field("defaultSfxVolume", &AudioManager::defaultSfxVolume);
        r.Field("defaultBGMusicVolume", &AudioManager::defaultBGMusicVolume);
        r.Field("buttonClickAudio", &AudioManager::buttonClickAudio);
    }

private:
    AudioItem* CreateAudioItem();
    float StoredVolume(std::string_view key, float defaultValue) const;

    int defaultAudioItemAmout = 0;
    engine::AudioMixer* mainMixer = nullptr;
    // Without a template a player is a bare object with a source.
    engine::Ref<AudioItem> audioItemPrefab;
    std::vector<engine::AudioClip*> SFXClips;
    std::vector<engine::AudioClip*> BGMusicClips;
    float defaultSfxVolume = 1.0f;
    float defaultBGMusicVolume = 1.0f;
    engine::AudioClip* buttonClickAudio = nullptr;

    engine::Ref<AudioItem> bgAudioItem;  // never returned to the pool
    std::deque<engine::Ref<AudioItem>> UnuseAudioItems;
    int playingBGMusicIndex = -1;
    int playingBGMusicID = 0;  // clip identity; 0 is no clip
    std::map<int, SoundPlayer> soundPlayers;
};
