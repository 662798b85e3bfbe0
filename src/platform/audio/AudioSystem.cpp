/*
 * Gives each world one list of sounding sources and advances them by unscaled time. The system is
 * created on first use and found again through a static registry keyed by the world's address. A
 * source joins when it plays and is dropped after the step in which it is found idle or gone.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Live systems, one per world; a world's system removes itself when the world destroys it.
std::vector<AudioSystem*>& Registry() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

// A paused source is not idle: UnPause does not add it again, so it has to stay listed.
bool Idle(const Ref<AudioSource>& entry) {
    return !entry || (!entry->IsPlaying() && !entry->IsPaused());
}

}  // namespace

AudioSystem* AudioSystem::Find(const World& world) {
    for (AudioSystem* system : Registry()) {
        if (&system->world == &world) {
            return system;
        }
    }
    return nullptr;
}

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* system = Find(world)) {
        return *system;
    }
    auto system = std::shared_ptr<AudioSystem>(new AudioSystem(world));
    // The callback holds the shared pointer, so the system lives as long as the world keeps the
    // callback.
    world.AddSystem(SystemPhase::EarlyUpdate, [system] { system->Step(); });
    return *system;
}

AudioSystem::AudioSystem(World& world) : world(world) {
    Registry().push_back(this);
}

AudioSystem::~AudioSystem() {
    std::erase(Registry(), this);
}

void AudioSystem::Add(AudioSource& source) {
    // A replayed source may still be listed; a second entry would advance it twice a frame.
    if (std::none_of(sources.begin(), sources.end(),
                     [&](const Ref<AudioSource>& entry) { return entry.Get() == &source; })) {
        sources.emplace_back(&source);
    }
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(sources.begin(), sources.end(),
                                          [](const Ref<AudioSource>& e) { return !Idle(e); }));
}

void AudioSystem::Step() {
    const double seconds = world.Clock().unscaledDeltaTime;
    // Indexed: nothing a source does while advancing adds to the list.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (AudioSource* source = sources[i].Get()) {
            source->Advance(seconds);
        }
    }
    // Removed only after the loop, so indices stay valid while sources advance.
    std::erase_if(sources, Idle);
}

}  // namespace engine
