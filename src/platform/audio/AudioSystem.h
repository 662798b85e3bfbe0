#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class AudioSource;
class World;

// Keeps the playing sources of one world in time: at the start of every frame (EarlyUpdate,
// before the behaviours and the routines that wait for a clip to end) each advances by the
// frame's unscaled time, as sound is not slowed by the game's time scale.
class AudioSystem {
public:
    // The world's system, made and registered on first use.
    static AudioSystem& Of(World& world);
    // Null when nothing ever played in the world.
    static AudioSystem* Find(const World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Called by a source when it starts; sources that stop leave on the next step.
    void Add(AudioSource& source);
    int PlayingCount() const;

private:
    explicit AudioSystem(World& world);
    void Step();

    World& world;
    std::vector<Ref<AudioSource>> sources;
};

}  // namespace engine
