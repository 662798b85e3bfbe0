#pragma once

#include <string>

namespace engine {

class AudioMixer;

// One group of a mixer. Content gives its name, its parent's name (empty for the root) and
// the name under which its volume is exposed; the mixer works out the path ("Master/SFX").
class AudioMixerGroup {
public:
    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    const std::string& VolumeParameter() const { return volumeParameter; }
    AudioMixer* Mixer() const { return mixer; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AudioMixerGroup::name);
        r.Field("parent", &AudioMixerGroup::parent);
        r.Field("volumeParameter", &AudioMixerGroup::volumeParameter);
    }

private:
    friend class AudioMixer;

    std::string name;
    std::string parent;
    std::string volumeParameter;

    std::string path;
    int parentIndex = -1;
    float volumeDecibels = 0.0f;
    AudioMixer* mixer = nullptr;
};

}  // namespace engine
