#pragma once

#include "bots/Bot.h"
#include "bots/CharacterAnimationController.h"
#include "goods/StackCollector.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/World.h"

// The smallest concrete bot: no states of its own, it only walks where it is told. It takes
// the animation controller and stack of the body it is added to.
class WalkingBot : public Bot<WalkingBot> {
public:
    void Awake() override {
        animationController = GetComponentInChildren<CharacterAnimationController>();
        stackCollector = GetComponentInChildren<StackCollector>();
        Bot::Awake();
        CreateStateMachine();
    }
};

inline void RunFor(engine::World& world, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
        world.Frame(1.0 / 60);
    }
}

// Loads a fixture scene the way a map loads (so the navigation is baked when it finishes);
// false when it does not finish within a few frames.
inline bool LoadFixture(engine::World& world, engine::ContentLibrary& library,
                        const std::string& name) {
    world.Scenes().SetSource(&library);
    auto operation = world.Scenes().LoadSceneAsync(name);
    for (int frame = 0; operation && frame < 30 && !operation->IsDone(); ++frame) {
        world.Frame(1.0 / 60);
    }
    return operation && operation->IsDone();
}
