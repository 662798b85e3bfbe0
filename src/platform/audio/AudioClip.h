#pragma once

#include <string>

#include "platform/audio/AudioTone.h"
#include "platform/core/Asset.h"

namespace engine {

// A sound the game plays: a file under content/audio, or, when there is none, a tone
// synthesised from its description (so the game has sounds before any are recorded).
class AudioClip : public Asset {
public:
    // Relative to content/audio ("sfx/coin.ogg"); empty for a synthesised tone.
    const std::string& File() const { return file; }
    const AudioTone& Tone() const { return tone; }
    // Seconds. Given in content for files (the silent backend reports playback position
    // without decoding them); a tone lasts its duration unless told otherwise.
    float Length() const { return length > 0.0f || !file.empty() ? length : tone.duration; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("file", &AudioClip::file);
        r.Field("tone", &AudioClip::tone);
        r.Field("length", &AudioClip::length);
    }

private:
    std::string file;
    AudioTone tone;
    float length = 0.0f;
};

}  // namespace engine
