#pragma once

#include "platform/audio/Waveform.h"

namespace engine {

// A sound made on the fly instead of read from a file: one note that fades out over its
// duration, enough for clicks, coins and chimes.
struct AudioTone {
    float frequency = 440.0f;  // Hz [Limit: 20..20000]
    float duration = 0.2f;     // seconds [Limit: > 0]
    float volume = 1.0f;       // linear gain [Limit: 0..1]
    Waveform waveform = Waveform::Sine;

    template <class R>
    static void Reflect(R& r) {
        r.Field("frequency", &AudioTone::frequency);
        r.Field("duration", &AudioTone::duration);
        r.Field("volume", &AudioTone::volume);
        r.Field("waveform", &AudioTone::waveform);
    }
};

}  // namespace engine
