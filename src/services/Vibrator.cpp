#include "services/Vibrator.h"

#include "foundation/AutoInstantiateSingleton.h"
#include "platform/haptics/Haptics.h"

void Vibrator::SoftVibrate() {
    Vibrate(engine::HapticPulse::SoftImpact,
            NimloExtension::Common::NimloExtensionsManager::Instance());
}

void Vibrator::Vibrate(engine::HapticPulse type, engine::Behaviour* /*support*/) {
    // Our layer plays pulses at once; the supporting object is where a timed pattern would run.
    engine::Haptics::Play(type);
}
