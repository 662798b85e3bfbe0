/*
 * Plays one sound at a time on its object's audio source and reports when a one-shot has played
 * out. PlaySoundOnce starts a coroutine that watches the playback position and then runs the
 * stored finish action; either PlaySound method first cancels the wait left by an earlier sound.
 */
#include "services/AudioItem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"

namespace {

// The end is reached this close to the clip's length, as the sound's last frame rarely
// lands on it exactly.
constexpr float END_TOLERANCE_SECONDS = 0.01f;

}  // namespace

// The cache is mutable so const queries can fill it; even IsPlaying may therefore add a source to
// the object.
engine::AudioSource* AudioItem::Source() const {
    if (!source) {
        engine::AudioSource* found = GetComponent<engine::AudioSource>();
        source = found ? found : GetGameObject().AddComponent<engine::AudioSource>();
    }
    return source.Get();
}

bool AudioItem::IsPlaying() const {
    const engine::AudioSource* own = Source();
    return own && own->IsPlaying();
}

void AudioItem::PlaySoundOnce(engine::AudioClip* audioClip) {
    // A player from the pool is inactive, so it is woken before anything plays.
    GetGameObject().SetActive(true);
    engine::AudioSource* own = Source();
    StopWaiting();
    own->SetLoop(false);
    own->SetClip(audioClip);
    own->SetTime(0.0f);
    own->Play();
    waiting = StartCoroutine(WaitForEnd(audioClip));
}

engine::Routine AudioItem::WaitForEnd(engine::AudioClip* audioClip) {
    const float length = audioClip ? audioClip->Length() : 0.0f;
    // A 2 s clip ends the wait at 1.99 s; without a clip the threshold is -0.01, already met at
    // position 0.
    co_await engine::WaitUntil(
        [this, length] { return Source()->Time() >= length - END_TOLERANCE_SECONDS; });
    waiting = {};
    if (finished) {
        // Member and handle are cleared before the call, so a sound or action the callback sets up
        // is not wiped afterwards.
        std::function<void()> callback = std::move(finished);
        finished = nullptr;
        callback();
    }
}

void AudioItem::PlaySoundLoop(engine::AudioClip* audioClip) {
    GetGameObject().SetActive(true);
    engine::AudioSource* own = Source();
    StopWaiting();
    own->SetClip(audioClip);
    own->SetLoop(true);
    own->SetTime(0.0f);
    own->Play();
}

void AudioItem::Play() {
    GetGameObject().SetActive(true);
    Source()->Play();
}

void AudioItem::StopSound() {
    Source()->Stop();
}

void AudioItem::PauseSound() {
    Source()->Pause();
}

void AudioItem::UnPauseSound() {
    Source()->UnPause();
}

void AudioItem::SetMixer(engine::AudioMixerGroup* mixerGroup) {
    Source()->SetOutputAudioMixerGroup(mixerGroup);
}

void AudioItem::Recyle() {
    if (AudioManager* manager = AudioManager::Ins()) {
        manager->RecycleAudioItem(this);
    }
}

void AudioItem::StopWaiting() {
    if (waiting) {
        StopCoroutine(waiting);
        waiting = {};
    }
}
