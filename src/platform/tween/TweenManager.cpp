/*
 * Drives the tweens of one world, frame by frame. Of finds or makes the world's manager and hooks
 * Step into its update phase. Step advances the listed tweens that are playing and marks finished
 * ones inactive; Sweep then fires OnKill and drops them, so the list is not cut while Step walks
 * it. Kills and queries by target or id go through KillMatching and AnyMatching, which use
 * IsListed to skip nested and dead tweens.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/tween/TweenCore.h"

namespace engine {

namespace {

// A step this small is no step: at time scale 0 nothing moves, not even a delay.
constexpr double MIN_STEP = 1e-6;

// Live managers, one per world. A world's manager removes itself when the world destroys
// it, so a new world at the same address gets a new manager.
std::vector<TweenManager*>& Registry() {
    static std::vector<TweenManager*> managers;
    return managers;
}

}  // namespace

TweenManager& TweenManager::Of(World& world) {
    for (TweenManager* manager : Registry()) {
        if (&manager->world == &world) {
            return *manager;
        }
    }
    auto manager = std::shared_ptr<TweenManager>(new TweenManager(world));
    // The system's lambda owns the manager; the registry holds only a plain pointer, which the
    // destructor takes out.
    world.AddSystem(SystemPhase::Update, [manager] { manager->Step(); });
    return *manager;
}

TweenManager::TweenManager(World& world) : world(world) {
    Registry().push_back(this);
}

TweenManager::~TweenManager() {
    std::erase(Registry(), this);
}

bool TweenManager::IsListed(const TweenCore& tween) const {
    return tween.active && !tween.parent;
}

void TweenManager::Step() {
    const FrameClock& clock = world.Clock();
    updating = true;
    const std::size_t count = tweens.size();  // tweens made during the loop wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing survives a list that grows inside a callback, where an iterator might not.
        TweenCore& tween = *tweens[i];
        if (!IsListed(tween) || !tween.isPlaying) {
            continue;
        }
        // Locked even when the step is too small to move anything, so a time scale of 0 does not
        // keep the settings open.
        tween.creationLocked = true;
        const double step = tween.ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
        if (step < MIN_STEP) {
            continue;
        }
        if (tween.Advance(step)) {
            tween.active = false;
            needsSweep = true;
        }
    }
    // Cleared before the sweep, so a kill made inside OnKill despawns at once instead of waiting
    // for the next loop.
    updating = false;
    if (needsSweep) {
        Sweep();
    }
}

void TweenManager::Sweep() {
    // OnKill may kill or make tweens; both are seen by this walk.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        TweenCore& tween = *tweens[i];
        if (!tween.active && !tween.despawned) {
            tween.Despawn();
        }
    }
    // Also drops tweens that a sequence has taken over since the last sweep.
    std::erase_if(tweens, [this](const auto& tween) { return !IsListed(*tween); });
    needsSweep = false;  // whatever OnKill asked for has just been swept too
}

int TweenManager::KillMatching(const std::function<bool(const TweenCore&)>& matches,
                               bool complete) {
    // Matches are gathered first because a kill can run callbacks that change the list; the shared
    // pointers keep the tweens alive meanwhile.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (const auto& tween : tweens) {
        if (IsListed(*tween) && matches(*tween)) {
            doomed.push_back(tween);
        }
    }
    for (const auto& tween : doomed) {
        tween->Kill(complete);
    }
    return static_cast<int>(doomed.size());
}

bool TweenManager::AnyMatching(const std::function<bool(const TweenCore&)>& matches,
                               bool onlyPlaying) const {
    return std::any_of(tweens.begin(), tweens.end(), [&](const auto& tween) {
        return IsListed(*tween) && (!onlyPlaying || tween->isPlaying) && matches(*tween);
    });
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

int TweenManager::Kill(const Object& target, bool complete) {
    return KillMatching([&target](const TweenCore& t) { return t.Target() == &target; }, complete);
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // An unset id equals the id of every tween that has none, so without this test they would all
    // be killed.
    if (!id.IsSet()) {
        return 0;
    }
    return KillMatching([&id](const TweenCore& t) { return t.Id() == id; }, complete);
}

bool TweenManager::IsTweening(const Object& target, bool onlyPlaying) const {
    return AnyMatching([&target](const TweenCore& t) { return t.Target() == &target; },
                       onlyPlaying);
}

bool TweenManager::IsTweening(const TweenId& id, bool onlyPlaying) const {
    return id.IsSet() &&
           AnyMatching([&id](const TweenCore& t) { return t.Id() == id; }, onlyPlaying);
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [this](const auto& t) { return IsListed(*t); }));
}

// Includes tweens still waiting out their delay, since isPlaying is true from the start.
int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [this](const auto& t) {
        return IsListed(*t) && t->isPlaying;
    }));
}

}  // namespace engine
