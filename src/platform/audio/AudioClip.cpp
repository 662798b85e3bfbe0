/*
 * Works out a clip's length: the one given, else its notes added up, else its single tone.
 */
#include "platform/audio/AudioClip.h"

namespace engine {

float AudioClip::Length() const {
    // A file without a given length reports 0, not the unused tone's duration.
    if (length > 0.0f || !file.empty()) {
        return length;
    }
    if (notes.empty()) {
        return tone.duration;
    }
    float total = 0.0f;
    for (const AudioTone& note : notes) {
        total += note.duration;
    }
    return total;
}

}  // namespace engine
