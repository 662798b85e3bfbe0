/*
 * Turns requests for sounds into pooled AudioItems and keeps the mixer in step with the stored
 * settings. PlaySound is the common path: it takes a player from the queue, or creates one, starts
 * the clip and routes it to a mixer group. One-shots come back through their finish action, while
 * the music player is held in bgAudioItem and reused for each new track. Delayed effects go
 * through a SoundPlayer kept per clip. Switches and volumes are read from the preference store on
 * each use, so no copy here can go stale.
 */
#include "services/AudioManager.h"

#include <cmath>
#include <string>

#include "foundation/PrefsExtension.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

using NimloExtension::Common::PrefsExtension;

namespace {

// A new throttle lets its first sound through once this much unscaled time has passed.
constexpr float FIRST_SOUND_DELAY = 0.1f;

// These names are matched against the mixer's groups, so renaming a group there means changing it
// here. Master and any value outside the enum share the default.
const char* GroupName(AudioMixerGroupType mixerType) {
    switch (mixerType) {
        case AudioMixerGroupType::BgMusic:
            return "Music";
        case AudioMixerGroupType::SFX:
            return "SFX";
        default:
            return "Master";
    }
}

}  // namespace

void AudioManager::Start() {
    // A switch that is off passes 0, which SetMixerVolume turns into -120 dB; the stored volume
    // itself is untouched and applies again once the switch is on.
    SetMixerVolume(SFX_VOLUME, IsSFXOn() ? SFXVolume() : 0.0f);
    SetMixerVolume(MUSIC_VOLUME, IsMusicOn() ? BGMusicVolume() : 0.0f);
    SetMixerVolume(MASTER_VOLUME, IsAllOn() ? 1.0f : 0.0f);
    for (int i = 0; i < defaultAudioItemAmout; ++i) {
        UnuseAudioItems.emplace_back(CreateAudioItem());
    }
}

void AudioManager::PlaySFX(engine::AudioClip* clip) {
    PlaySound(clip, AudioMixerGroupType::SFX, false);
}

void AudioManager::PlaySFX(int index) {
    // The size is cast to int before subtracting, so an empty list gives -1 and index 0 is logged
    // and refused; in unsigned arithmetic the limit would wrap to a huge number. Negative indexes
    // are ignored without a log.
    if (index > static_cast<int>(SFXClips.size()) - 1) {
        engine::Debug::Log("Index out of clips count");
        return;
    }
    if (index >= 0) {
        PlaySFX(SFXClips[static_cast<std::size_t>(index)]);
    }
}

AudioItem* AudioManager::PlaySound(engine::AudioClip* clip, AudioMixerGroupType mixerType,
                                   bool isLoop) {
    if (!clip) {
        return nullptr;
    }
    AudioItem* item = GetAudioItem();
    if (isLoop) {
        item->PlaySoundLoop(clip);
    } else {
        item->PlaySoundOnce(clip);
        // The callback holds a Ref, not a bare pointer: if the player has been destroyed by then,
        // Get() yields null and RecycleAudioItem ignores it. Setting the action also replaces
        // whatever an earlier use of this player left behind.
        item->SetFinishAction(
            [this, player = engine::Ref<AudioItem>(item)] { RecycleAudioItem(player.Get()); });
    }
    item->SetMixer(GetMixerGroup(mixerType));
    return item;
}

void AudioManager::PlayButtonClickSFX() {
    PlaySound(buttonClickAudio, AudioMixerGroupType::SFX, false);
}

void AudioManager::PlayDelaySFX(engine::AudioClip* clip, float timeDelay) {
    if (!clip) {
        return;
    }
    // The order matters: PlaySound is judged by the delay set on the previous call, and only then
    // is the new one stored. Throttles are keyed by clip, so two different clips do not hold each
    // other back.
    GetSoundPlayer(clip->InstanceId()).PlaySound(clip).SetTimeDelay(timeDelay);
}

SoundPlayer& AudioManager::GetSoundPlayer(int id) {
    // The first request for an id creates its throttle and later ones find the same object.
    // References into a std::map survive further insertions, so the result stays valid as other
    // clips are added.
    return soundPlayers.try_emplace(id, FIRST_SOUND_DELAY).first->second;
}

void AudioManager::ChangeBGMusic(engine::AudioClip* clip) {
    if (!clip || clip->InstanceId() == playingBGMusicID) {
        return;
    }
    playingBGMusicID = clip->InstanceId();
    // Reusing the player replaces the old track instead of layering a second one over it, and its
    // mixer group stays as first set. A new player is taken only for the first track or when the
    // old one is gone.
    if (bgAudioItem) {
        bgAudioItem->PlaySoundLoop(clip);
    } else {
        bgAudioItem = PlaySound(clip, AudioMixerGroupType::BgMusic, true);
    }
}

void AudioManager::ChangeBGMusic(int index) {
    if (index > static_cast<int>(BGMusicClips.size()) - 1) {
        engine::Debug::Log("Index out of music clip count");
        return;
    }
    if (index < 0 || index == playingBGMusicIndex) {
        return;
    }
    playingBGMusicIndex = index;
    ChangeBGMusic(BGMusicClips[static_cast<std::size_t>(index)]);
}

void AudioManager::PauseBGMusic() {
    if (bgAudioItem) {
        bgAudioItem->PauseSound();
    }
}

void AudioManager::UnPauseBGMusic() {
    if (bgAudioItem) {
        bgAudioItem->UnPauseSound();
    }
}

// Both switches write the stored linear volume itself as the decibel value when turning on
// (a volume of 1 reads as +1 dB), not its decibels; the game has always done so and players'
// mixes are tuned by ear with it, so it is kept.
bool AudioManager::TurnOnOffSFX() {
    // The new state is stored first and read back below, so the preference flips even when there
    // is no mixer to update.
    SetIsSFXOn(!IsSFXOn());
    if (mainMixer) {
        mainMixer->SetFloat(SFX_VOLUME, IsSFXOn() ? SFXVolume() : MUTED_DECIBELS);
    }
    return IsSFXOn();
}

bool AudioManager::TurnOnOffAll() {
    SetIsAllOn(!IsAllOn());
    if (mainMixer) {
        mainMixer->SetFloat(MASTER_VOLUME, IsAllOn() ? BGMusicVolume() : MUTED_DECIBELS);
    }
    return IsAllOn();
}

float AudioManager::StoredVolume(std::string_view key, float defaultValue) const {
    const float value = engine::PlayerPrefs::GetFloat(key, defaultValue);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // The bad value stays in the store, so each later read warns again until a volume is saved
    // over it.
    if (!(value >= 0.0f && value <= 1.0f)) {
        engine::Debug::LogWarning("Stored " + std::string(key) + " is " + std::to_string(value) +
                                  ", not a volume from 0 to 1; using " +
                                  std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}

float AudioManager::SFXVolume() const {
    return StoredVolume(SFX_VOLUME_KEY, defaultSfxVolume);
}

void AudioManager::SetSFXVolume(float value) {
    engine::PlayerPrefs::SetFloat(SFX_VOLUME_KEY, value);
    SetMixerVolume(SFX_VOLUME, value);
}

float AudioManager::BGMusicVolume() const {
    return StoredVolume(BG_MUSIC_VOLUME_KEY, defaultBGMusicVolume);
}

void AudioManager::SetBGMusicVolume(float value) {
    engine::PlayerPrefs::SetFloat(BG_MUSIC_VOLUME_KEY, value);
    SetMixerVolume(MUSIC_VOLUME, value);
}

bool AudioManager::IsSFXOn() const {
    return PrefsExtension::GetBool(IS_SFX_ON_KEY, true);
}

void AudioManager::SetIsSFXOn(bool value) {
    PrefsExtension::SetBool(IS_SFX_ON_KEY, value);
}

bool AudioManager::IsMusicOn() const {
    return PrefsExtension::GetBool(IS_MUSIC_ON_KEY, true);
}

void AudioManager::SetIsMusicOn(bool value) {
    PrefsExtension::SetBool(IS_MUSIC_ON_KEY, value);
}

bool AudioManager::IsAllOn() const {
    return PrefsExtension::GetBool(IS_ALL_ON_KEY, true);
}

void AudioManager::SetIsAllOn(bool value) {
    PrefsExtension::SetBool(IS_ALL_ON_KEY, value);
}

void AudioManager::SetMixerVolume(std::string_view key, float value) {
    if (mainMixer) {
        mainMixer->SetFloat(key, 20.0f * std::log10(value + 1e-6f));
    }
}

AudioItem* AudioManager::GetAudioItem() {
    while (!UnuseAudioItems.empty()) {
        // A queued player may have been destroyed in the meantime; its entry then reads as null
        // and is dropped, and the search moves on to the next.
        AudioItem* item = UnuseAudioItems.front().Get();
        UnuseAudioItems.pop_front();
        if (item) {
            return item;
        }
    }
    return CreateAudioItem();
}

void AudioManager::RecycleAudioItem(AudioItem* item) {
    if (!item) {
        return;
    }
    // Hand a player back once per use: the queue is not searched for it, and a second entry would
    // give the same player to two sounds. Deactivating is undone by the play methods, which
    // activate the object again.
    UnuseAudioItems.emplace_back(item);
    item->GetGameObject().SetActive(false);
}

engine::AudioMixerGroup* AudioManager::GetMixerGroup(AudioMixerGroupType mixerType) const {
    if (!mainMixer) {
        return nullptr;
    }
    const std::vector<engine::AudioMixerGroup*> groups =
        mainMixer->FindMatchingGroups(GroupName(mixerType));
    // Null also when no group matches, and PlaySound passes that null on to the player's source.
    return groups.empty() ? nullptr : groups.front();
}

// The new player is a child of the manager either way. It is not queued here: Start puts it in the
// pool, while GetAudioItem hands it straight to the caller.
AudioItem* AudioManager::CreateAudioItem() {
    engine::World& world = GetWorld();
    if (const AudioItem* prefab = audioItemPrefab.Get()) {
        return world.Instantiate(*prefab, &GetTransform());
    }
    engine::GameObject* object = world.CreateGameObject("AudioItem", &GetTransform());
    object->AddComponent<engine::AudioSource>();
    return object->AddComponent<AudioItem>();
}
