#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Asset.h"

namespace engine {

// A tree of groups that sources play into. Each group's volume is a parameter in decibels;
// a source hears the product of its group's gain and every ancestor's. A volume at or below
// SILENT_DECIBELS is silence, but a parameter keeps whatever value it was given (the game
// sets -120 dB for a volume of 0 and reads it back as such).
//
// The mixer is shared by every scene that names it, so its parameter values live as long as
// the asset database, as in the common engines.
class AudioMixer : public Asset {
public:
    static constexpr float SILENT_DECIBELS = -80.0f;

    AudioMixer() = default;
    // Groups point back at their mixer.
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // "Master" with "Music" and "SFX" below it, exposed as "MasterVolume", "MusicVolume" and
    // "SfxVolume": the layout the game expects.
    static std::unique_ptr<AudioMixer> Standard();
    // Only while building: pointers to groups stay valid once groups are looked up.
    void AddGroup(std::string name, std::string parent, std::string volumeParameter);

    // False (with a warning naming the mixer) when no group exposes that parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Groups whose path contains `subPath`, in declaration order: "Master" gives the root
    // first, "Music" gives "Master/Music".
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath);
    // Linear gain of the group including its ancestors, 0..(about 10).
    float Gain(const AudioMixerGroup& group) const;
    const std::vector<AudioMixerGroup>& Groups() const;

    static float DecibelsToGain(float decibels);

    template <class R>
    static void Reflect(R& r) {
        r.Field("groups", &AudioMixer::groups);
    }

private:
    // Content fills `groups` without paths; they are worked out on first use.
    void Resolve() const;
    const AudioMixerGroup* FindByParameter(std::string_view parameter) const;

    mutable std::vector<AudioMixerGroup> groups;
    mutable bool resolved = false;
};

}  // namespace engine
