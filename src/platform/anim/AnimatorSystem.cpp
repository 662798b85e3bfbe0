/*
 * Finds or creates the stepping system of a world and advances its animators. Of looks in a
 * process-wide list first; a new system enters that list in its constructor and is run by the
 * world through Step. Add and Remove edit the same vector that Step walks, so a removal during a
 * step only empties its entry, and Step erases the empty ones after its loop.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Live systems, one per world. A world's system removes itself when the world destroys it, so
// a new world at the same address gets a new system.
std::vector<AnimatorSystem*>& Registry() {
    static std::vector<AnimatorSystem*> systems;
    return systems;
}

}  // namespace

AnimatorSystem* AnimatorSystem::Find(const World& world) {
    for (AnimatorSystem* system : Registry()) {
        if (&system->world == &world) {
            return system;
        }
    }
    return nullptr;
}

AnimatorSystem& AnimatorSystem::Of(World& world) {
    if (AnimatorSystem* system = Find(world)) {
        return *system;
    }
    auto system = std::shared_ptr<AnimatorSystem>(new AnimatorSystem(world));
    // The callback's captured pointer keeps the system alive after this function returns, for as
    // long as the callback exists.
    world.AddSystem(SystemPhase::Update, [system] { system->Step(); });
    return *system;
}

AnimatorSystem::AnimatorSystem(World& world) : world(world) {
    Registry().push_back(this);
}

AnimatorSystem::~AnimatorSystem() {
    std::erase(Registry(), this);
}

void AnimatorSystem::Add(Animator& animator) {
    animators.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    for (Ref<Animator>& entry : animators) {
        if (entry.Raw() == &animator) {
            // Erasing here during a step would shift later entries down, and the index loop would
            // skip one.
            entry.Reset();
        }
    }
    if (!stepping) {
        std::erase_if(animators, [](const Ref<Animator>& entry) { return !entry; });
    }
}

void AnimatorSystem::Step() {
    const float deltaTime = static_cast<float>(world.Clock().deltaTime);
    stepping = true;
    const std::size_t count = animators.size();  // animators enabled meanwhile start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each round, since an Add during a step can reallocate the vector.
        Animator* animator = animators[i].Get();
        if (animator && animator->IsActiveAndEnabled()) {
            animator->Step(deltaTime);
        }
    }
    stepping = false;
    std::erase_if(animators, [](const Ref<Animator>& entry) { return !entry; });
}

}  // namespace engine
