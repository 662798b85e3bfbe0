#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/audio/AudioTone.h"
#include "platform/core/Asset.h"

namespace engine {

// A sound the game plays: a file under content/audio, or, when there is none, tones
// synthesised from their description (so the game has sounds without recorded files).
class AudioClip : public Asset {
public:
    AudioClip() = default;
    // A copy is another clip: it gets an identity of its own.
    AudioClip(const AudioClip& other)
        : Asset(other),
          file(other.file),
          tone(other.tone),
          notes(other.notes),
          length(other.length) {}
    AudioClip& operator=(const AudioClip&) = delete;

    // Relative to content/audio ("sfx/coin.ogg"); empty for a synthesised clip.
    const std::string& File() const { return file; }
    const AudioTone& Tone() const { return tone; }
    // A melody: played one after another in place of `tone` when not empty.
    const std::vector<AudioTone>& Notes() const { return notes; }
    // Seconds. Given in content for files (the silent backend reports playback position
    // without decoding them); a synthesised clip lasts its notes unless told otherwise.
    float Length() const;
    // Unique among the clips of a run and never 0, which callers keep for "no clip".
    int InstanceId() const { return instanceId; }

    void SetFile(std::string path) { file = std::move(path); }
    void SetTone(AudioTone value) { tone = value; }
    void SetNotes(std::vector<AudioTone> value) { notes = std::move(value); }
    void SetLength(float seconds) { length = seconds; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("file", &AudioClip::file);
        r.Field("tone", &AudioClip::tone);
        r.Field("notes", &AudioClip::notes);
        r.Field("length", &AudioClip::length);
    }

private:
    static inline std::atomic<int> nextInstanceId{1};

    std::string file;
    AudioTone tone;
    std::vector<AudioTone> notes;
    float length = 0.0f;
    int instanceId = nextInstanceId++;
};

}  // namespace engine
