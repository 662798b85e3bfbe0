/*
 * Runs one clip's playback state and mirrors it to a backend voice. Play starts the voice and
 * joins the world's AudioSystem, which then calls Advance each frame to move the position, end or
 * wrap the clip and pass on gain changes. The position is kept here even when the backend gives no
 * voice, so a clip that makes no sound still ends on time.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {

// Three frames of 0.1 s add up to slightly less than 0.3f widened to double (about 0.300000012).
// Without this slack the clip would last a fourth frame.
constexpr double END_TOLERANCE_SECONDS = 1e-6;

}  // namespace

void AudioSource::SetClip(AudioClip* value) {
    if (value != clip) {
        Stop();
        clip = value;
    }
}

void AudioSource::SetVolume(float value) {
    // Only stored here; a playing voice gets it at the next Advance.
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    output = group;
    ApplyGain();
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    // Restarting must stop the old voice first, or its id would be lost and the sound could not be
    // stopped.
    ReleaseVoice();
    playing = true;
    paused = false;
    position = startPosition;
    // Used once: the next Play starts from 0 unless SetTime is called again.
    startPosition = 0;
    // Kept with the voice, because its id means something only to the backend that issued it, even
    // if another is installed meanwhile.
    backend = &Audio::Backend();
    appliedGain = EffectiveGain();
    voice = backend->Start(*clip, loop, appliedGain);
    AudioSystem::Of(GetWorld()).Add(*this);
}

void AudioSource::Stop() {
    ReleaseVoice();
    playing = false;
    paused = false;
    position = 0;
    startPosition = 0;
}

void AudioSource::Pause() {
    if (playing && !paused) {
        paused = true;
        if (voice) {
            backend->SetPaused(voice, true);
        }
    }
}

void AudioSource::UnPause() {
    if (paused) {
        paused = false;
        if (voice) {
            backend->SetPaused(voice, false);
        }
    }
}

void AudioSource::SetTime(float seconds) {
    const double length = clip ? clip->Length() : 0.0;
    const double clamped = std::clamp(static_cast<double>(seconds), 0.0, length);
    // A paused source still counts as playing, so its position moves directly.
    if (playing) {
        position = clamped;
    } else {
        startPosition = clamped;
    }
}

float AudioSource::EffectiveGain() const {
    float gain = volume;
    if (output && output->Mixer()) {
        gain *= output->Mixer()->Gain(*output);
    }
    return gain;
}

void AudioSource::Advance(double seconds) {
    if (!playing || paused || !clip) {
        return;
    }
    const double length = clip->Length();
    position += seconds;
    // Lengths are float seconds and clocks double: frames summing to the length end it.
    if (position >= length - END_TOLERANCE_SECONDS) {
        // At length 0.3, a position of 0.35 wraps to 0.05. A looping clip of no length ends
        // instead, since fmod by zero gives NaN.
        if (loop && length > 0) {
            position = std::fmod(position, length);
        } else {
            ReleaseVoice();
            playing = false;
            position = length;
            return;
        }
    }
    ApplyGain();
}

void AudioSource::ApplyGain() {
    const float gain = EffectiveGain();
    // Tiny differences are skipped, which spares the backend a call every frame.
    if (voice && std::abs(gain - appliedGain) > 1e-4f) {
        appliedGain = gain;
        backend->SetGain(voice, gain);
    }
}

void AudioSource::ReleaseVoice() {
    if (voice) {
        backend->Stop(voice);
        voice = 0;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
