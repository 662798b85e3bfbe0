#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/TweenId.h"

namespace engine {

class World;
class TweenCore;

// The tweens of one world, stepped once per frame as an Update-phase system: after the
// behaviours' Update, so a tween made there moves on the same frame; one made inside the
// tween loop (by a tween's callback) first moves on the next frame.
//
// Time: scaled deltaTime, or unscaledDeltaTime for tweens that ignore the time scale; a
// frame whose step is zero (time scale 0) leaves a tween untouched, delay included.
//
// The world owns its manager through the system it registered, so the manager and every
// tween go away with the world; handles then read as empty.
class TweenManager {
public:
    // The world's manager, made and registered on first use.
    static TweenManager& Of(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    template <class T, class... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        auto tween = std::make_shared<T>(*this, std::forward<Args>(args)...);
        tweens.push_back(tween);
        return tween;
    }

    // Each returns how many tweens it killed. By object: every tween whose target is that very
    // object (a Transform, not its game object or another component on it).
    int KillAll(bool complete);
    int Kill(const Object& target, bool complete);
    int Kill(const TweenId& id, bool complete);
    bool IsTweening(const Object& target, bool onlyPlaying) const;
    bool IsTweening(const TweenId& id, bool onlyPlaying) const;

    // Live top-level tweens (a sequence counts once, with its nested tweens), for the overlay.
    int ActiveCount() const;
    int PlayingCount() const;

    World& GetWorld() const { return world; }
    bool Updating() const { return updating; }
    // Dead and nested tweens leave the list at the end of the next step.
    void RequestSweep() { needsSweep = true; }

private:
    explicit TweenManager(World& world);

    void Step();
    void Sweep();
    bool IsListed(const TweenCore& tween) const;
    int KillMatching(const std::function<bool(const TweenCore&)>& matches, bool complete);
    bool AnyMatching(const std::function<bool(const TweenCore&)>& matches, bool onlyPlaying) const;

    World& world;
    std::vector<std::shared_ptr<TweenCore>> tweens;
    bool updating = false;
    bool needsSweep = false;
};

}  // namespace engine
