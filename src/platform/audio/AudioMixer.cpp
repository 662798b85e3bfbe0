/*
 * Turns a flat list of named groups into a tree and computes gains through it. Groups refer to
 * their parents by name; the first lookup resolves these names to indices, builds the paths and
 * sets each group's pointer to its mixer. Lookups and gain queries resolve first, so callers need
 * no setup call, and adding a group makes the next query resolve again. Volumes stay in decibels
 * and become linear gain only when asked for.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/Debug.h"

namespace engine {

std::unique_ptr<AudioMixer> AudioMixer::Standard() {
    auto mixer = std::make_unique<AudioMixer>();
    mixer->AddGroup("Master", "", "MasterVolume");
    mixer->AddGroup("Music", "Master", "MusicVolume");
    mixer->AddGroup("SFX", "Master", "SfxVolume");
    return mixer;
}

void AudioMixer::AddGroup(std::string name, std::string parent, std::string volumeParameter) {
    AudioMixerGroup group;
    group.name = std::move(name);
    group.parent = std::move(parent);
    group.volumeParameter = std::move(volumeParameter);
    // Growing the vector can move every group, so pointers handed out earlier would dangle.
    groups.push_back(std::move(group));
    resolved = false;
}

void AudioMixer::Resolve() const {
    if (resolved) {
        return;
    }
    resolved = true;
    // Resolving runs from const queries, yet groups hold a non-const pointer to their mixer, which
    // sources use to ask for their gain.
    auto* self = const_cast<AudioMixer*>(this);
    for (AudioMixerGroup& group : groups) {
        group.mixer = self;
        group.parentIndex = -1;
        for (std::size_t i = 0; i < groups.size() && !group.parent.empty(); ++i) {
            // The first group of that name wins. A group is never its own parent, so one that
            // names itself becomes a root unless another shares the name.
            if (groups[i].name == group.parent && &groups[i] != &group) {
                group.parentIndex = static_cast<int>(i);
                break;
            }
        }
        if (!group.parent.empty() && group.parentIndex < 0) {
            Debug::LogWarning("Audio mixer '" + Path() + "': group '" + group.name +
                              "' names the parent '" + group.parent +
                              "', which is not a group of it; it is played as a root group");
        }
    }
    // Parents may be declared after their children, so paths are built in a second pass.
    // A loop of parents ends at the group count instead of running forever.
    for (AudioMixerGroup& group : groups) {
        group.path = group.name;
        int parent = group.parentIndex;
        // Ancestors are put in front one by one: "SFX" becomes "Master/SFX". If Music and SFX
        // named each other, Music would stop after two steps at "SFX/Music" with its own name in
        // front again.
        for (std::size_t depth = 0; parent >= 0 && depth < groups.size(); ++depth) {
            group.path = groups[parent].name + "/" + group.path;
            parent = groups[parent].parentIndex;
        }
    }
}

const AudioMixerGroup* AudioMixer::FindByParameter(std::string_view parameter) const {
    Resolve();
    for (const AudioMixerGroup& group : groups) {
        // An empty parameter never matches, so groups that expose none cannot be set by accident.
        if (!parameter.empty() && group.volumeParameter == parameter) {
            return &group;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const AudioMixerGroup* group = FindByParameter(parameter);
    if (!group) {
        Debug::LogWarning("Audio mixer '" + Path() + "' exposes no parameter '" +
                          std::string(parameter) + "'");
        return false;
    }
    const_cast<AudioMixerGroup*>(group)->volumeDecibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const AudioMixerGroup* group = FindByParameter(parameter);
    if (!group) {
        return false;
    }
    decibels = group->volumeDecibels;
    return true;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    Resolve();
    std::vector<AudioMixerGroup*> found;
    for (AudioMixerGroup& group : groups) {
        // Matches anywhere in the path, so "Master" also returns the groups below it, and an empty
        // text returns them all.
        if (group.path.find(subPath) != std::string::npos) {
            found.push_back(&group);
        }
    }
    return found;
}

float AudioMixer::Gain(const AudioMixerGroup& group) const {
    Resolve();
    float gain = DecibelsToGain(group.volumeDecibels);
    int parent = group.parentIndex;
    for (std::size_t depth = 0; parent >= 0 && depth < groups.size(); ++depth) {
        gain *= DecibelsToGain(groups[parent].volumeDecibels);
        parent = groups[parent].parentIndex;
    }
    return gain;
}

const std::vector<AudioMixerGroup>& AudioMixer::Groups() const {
    Resolve();
    return groups;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
    return decibels <= SILENT_DECIBELS ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
