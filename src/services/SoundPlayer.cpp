/*
 * Passes an effect on to AudioManager unless this instance let one through too recently.
 */
#include "services/SoundPlayer.h"

#include "platform/core/Time.h"
#include "services/AudioManager.h"

SoundPlayer& SoundPlayer::PlaySound(engine::AudioClip* source) {
    const float now = engine::Time::UnscaledTime();
    if (now > lastTimePlaySound + delayTime) {
        // Stamped before the manager lookup, so a call without an AudioManager also uses up the
        // delay.
        lastTimePlaySound = now;
        if (AudioManager* manager = AudioManager::Ins()) {
            manager->PlaySFX(source);
        }
    }
    return *this;
}

SoundPlayer& SoundPlayer::SetTimeDelay(float value) {
    delayTime = value;
    return *this;
}
