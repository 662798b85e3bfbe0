#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// What every tween handle offers: chainable settings, control and state. A handle is a
// value; it reads as empty (every call a no-op, every query false or 0) once its tween is
// killed, or completed with auto-kill on, or its world is gone.
template <class Self>
class TweenControls {
public:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenCore> core) : core(std::move(core)) {}

    Self& SetEase(Ease ease) {
        return With([&](TweenCore& t) { t.SetEase(ease); });
    }
    Self& SetDelay(float seconds) {
        return With([&](TweenCore& t) { t.SetDelay(seconds); });
    }
    // 0 counts as 1, -1 (or less) loops forever. Fixed once the tween has started.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](TweenCore& t) { t.SetLoops(loops, type); });
    }
    Self& SetId(TweenId id) {
        return With([&](TweenCore& t) { t.SetId(std::move(id)); });
    }
    // Safe mode: once this object is destroyed the tween stops silently (OnKill, no OnComplete).
    Self& SetTarget(Ref<Object> target) {
        return With([&](TweenCore& t) { t.SetTarget(std::move(target)); });
    }
    // true: runs on unscaled time, so it moves while the game is paused.
    Self& SetUpdate(bool ignoreTimeScale) {
        return With([&](TweenCore& t) { t.SetIgnoreTimeScale(ignoreTimeScale); });
    }
    // false: a completed tween stays, paused at its end, and can Restart.
    Self& SetAutoKill(bool autoKill = true) {
        return With([&](TweenCore& t) { t.SetAutoKill(autoKill); });
    }
    // The end value is an offset from the start value read at start-up.
    Self& SetRelative(bool relative = true) {
        return With([&](TweenCore& t) { t.SetRelative(relative); });
    }

    Self& OnStart(std::function<void()> callback) {
        return With([&](TweenCore& t) { t.Callbacks().start = std::move(callback); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return With([&](TweenCore& t) { t.Callbacks().update = std::move(callback); });
    }
    Self& OnStepComplete(std::function<void()> callback) {
        return With([&](TweenCore& t) { t.Callbacks().stepComplete = std::move(callback); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return With([&](TweenCore& t) { t.Callbacks().complete = std::move(callback); });
    }
    Self& OnKill(std::function<void()> callback) {
        return With([&](TweenCore& t) { t.Callbacks().kill = std::move(callback); });
    }

    // Fires OnKill, never OnComplete. With complete = true the tween first jumps to its end
    // (OnUpdate, OnComplete; no OnStepComplete); an infinite tween is simply killed.
    void Kill(bool complete = false) {
        With([&](TweenCore& t) { t.Kill(complete); });
    }
    void Complete() {
        With([](TweenCore& t) { t.Complete(); });
    }
    Self& Pause() {
        return With([](TweenCore& t) { t.Pause(); });
    }
    Self& Play() {
        return With([](TweenCore& t) { t.Play(); });
    }
    void Restart(bool includeDelay = true) {
        With([&](TweenCore& t) { t.Restart(includeDelay); });
    }

    bool IsActive() const { return Core() != nullptr; }
    bool IsPlaying() const {
        return Ask(false, [](const TweenCore& t) { return t.IsPlaying(); });
    }
    bool IsComplete() const {
        return Ask(false, [](const TweenCore& t) { return t.IsComplete(); });
    }
    // Seconds played (of the current cycle only, without includeLoops); 0 before the start.
    float Elapsed(bool includeLoops = true) const {
        return Ask(0.0f, [&](const TweenCore& t) { return float(t.Elapsed(includeLoops)); });
    }
    // One cycle, or all of them (infinite for infinite loops); the delay is not included.
    float Duration(bool includeLoops = true) const {
        return Ask(0.0f, [&](const TweenCore& t) { return float(t.Duration(includeLoops)); });
    }
    float ElapsedPercentage(bool includeLoops = true) const {
        return Ask(0.0f,
                   [&](const TweenCore& t) { return float(t.ElapsedPercentage(includeLoops)); });
    }
    explicit operator bool() const { return IsActive(); }

    // The live tween, or null: for the engine's own tween code.
    std::shared_ptr<TweenCore> Core() const {
        std::shared_ptr<TweenCore> live = core.lock();
        return live && live->IsActive() ? live : nullptr;
    }

private:
    template <class Change>
    Self& With(Change change) {
        if (std::shared_ptr<TweenCore> live = Core()) {
            change(*live);
        }
        return static_cast<Self&>(*this);
    }

    template <class Value, class Query>
    Value Ask(Value fallback, Query query) const {
        std::shared_ptr<TweenCore> live = Core();
        return live ? query(*live) : fallback;
    }

    std::weak_ptr<TweenCore> core;
};

}  // namespace engine
