#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace engine {

class AudioMixerGroup;

// Plays one clip at a time into a mixer group (none: straight to the output).
//
// Playback position advances with the world's unscaled time, at the start of each frame after
// the one that started it, so a clip of 0.3 s played in frame 0 at 0.1 s a frame has ended
// when frame 3's behaviours run. Once a one-shot clip has ended, IsPlaying is false and Time
// stays at the clip's length until the next Play, so waiting for "Time near the length"
// cannot miss the end. A looping clip wraps around and never ends.
//
// Deactivating or disabling the source stops it, as in the common engines.
class AudioSource : public Behaviour {
public:
    AudioClip* Clip() const { return clip; }
    // A different clip stops what was playing.
    void SetClip(AudioClip* value);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    // Linear, 0..1.
    float Volume() const { return volume; }
    void SetVolume(float value);
    AudioMixerGroup* OutputAudioMixerGroup() const { return output; }
    // Takes effect on a playing sound at once.
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);
    bool PlayOnAwake() const { return playOnAwake; }

    // From the position given to SetTime since the last stop, else from the start. Does
    // nothing without a clip or while the source is inactive or disabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // False while paused, as in the common engines.
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    // Seconds into the clip.
    float Time() const { return static_cast<float>(position); }
    // Clamped to the clip. The position the source reports follows at once; a device
    // backend keeps playing the sound from where it was.
    void SetTime(float seconds);

    // Source volume times the gain of its mixer group and the group's ancestors.
    float EffectiveGain() const;
    // The AudioSystem's frame step.
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("clip", &AudioSource::clip);
        r.Field("loop", &AudioSource::loop);
        r.Field("volume", &AudioSource::volume);
        r.Field("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    void ReleaseVoice();
    void ApplyGain();

    AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = true;
    AudioMixerGroup* output = nullptr;

    bool playing = false;
    bool paused = false;
    double position = 0;
    double startPosition = 0;
    AudioBackend* backend = nullptr;  // the one holding `voice`
    AudioBackend::VoiceId voice = 0;
    float appliedGain = -1.0f;
};

}  // namespace engine
