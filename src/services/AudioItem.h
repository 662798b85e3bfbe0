#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

// One pooled sound player: the audio source of its object plus the end-of-sound callback
// that hands it back to the AudioManager's pool.
class AudioItem : public engine::Behaviour {
public:
    // The source of this object, looked up on first use; one is added when the object has
    // none, so a template without a source still makes sound.
    engine::AudioSource* Source() const;
    bool IsPlaying() const;

    // Activates the object and plays the clip from the start without looping. Once the
    // playback position is within 0.01 s of the clip's length, the finish action runs once
    // and is cleared.
    void PlaySoundOnce(engine::AudioClip* audioClip);
    // Activates the object and loops the clip from the start; no finish action ever runs.
    void PlaySoundLoop(engine::AudioClip* audioClip);
    // Activates the object and plays the current clip.
    void Play();
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    void SetFinishAction(std::function<void()> callback) { finished = std::move(callback); }
    void SetMixer(engine::AudioMixerGroup* mixerGroup);
    // Back to the AudioManager's pool (the spelling is the game's).
    void Recyle();

private:
    engine::Routine WaitForEnd(engine::AudioClip* audioClip);
    void StopWaiting();

    mutable engine::Ref<engine::AudioSource> source;
    std::function<void()> finished;
    engine::Coroutine waiting;
};
