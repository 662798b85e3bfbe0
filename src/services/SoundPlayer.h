#pragma once

namespace engine {
class AudioClip;
}

// Throttles one sound: it plays at most once per `delayTime` seconds of unscaled time.
class SoundPlayer {
public:
    explicit SoundPlayer(float delayTime) : delayTime(delayTime) {}

    // Plays `source` as an effect when more than `delayTime` has passed since the last play
    // (also at the very start, once unscaled time exceeds the delay).
    SoundPlayer& PlaySound(engine::AudioClip* source);
    // Governs the next PlaySound.
    SoundPlayer& SetTimeDelay(float value);

    float LastTimePlaySound() const { return lastTimePlaySound; }
    float DelayTime() const { return delayTime; }

private:
    float lastTimePlaySound = 0.0f;  // unscaled seconds
    float delayTime = 0.2f;
};
