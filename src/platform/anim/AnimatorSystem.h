#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Animator;
class World;

// Steps the enabled animators of one world once per frame, as an Update-phase system: after
// the behaviours' Update and the routines, before LateUpdate, where the engines evaluate
// their animators.
class AnimatorSystem {
public:
    // The world's system, made and registered on first use.
    static AnimatorSystem& Of(World& world);
    // Null when the world never had an animator.
    static AnimatorSystem* Find(const World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    explicit AnimatorSystem(World& world);
    void Step();

    World& world;
    std::vector<Ref<Animator>> animators;
    bool stepping = false;
};

}  // namespace engine
