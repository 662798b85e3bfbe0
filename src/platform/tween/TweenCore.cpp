/*
 * Keeps one tween's clock, state and life cycle. A frame's time enters through Advance, which
 * spends the delay, runs start-up and works out a position and loop count; GotoNested derives the
 * same pair from a time set by a sequence. Both hand over to DoGoto, as Complete and Restart do,
 * and it stores the new state, applies the value and fires the callbacks. A true result means the
 * tween has to end, which the caller sees to.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace engine {

TweenCore::TweenCore(TweenManager& manager, double duration, Ease ease)
    : manager(manager), ease(ease), duration(std::max(0.0, duration)) {}

// --- Settings ------------------------------------------------------------------------------

void TweenCore::SetDelay(double seconds) {
    if (!creationLocked) {
        delay = std::max(0.0, seconds);
        elapsedDelay = 0;
        delayComplete = delay <= 0;
    }
}

void TweenCore::SetLoops(int count, LoopType type) {
    if (creationLocked) {
        return;
    }
    // Lower counts are clamped to -1 because the rest of the code tests for infinity by equality:
    // -5 becomes -1, 3 stays 3.
    loops = count == 0 ? 1 : std::max(count, INFINITE_LOOPS);
    loopType = type;
}

void TweenCore::SetAutoKill(bool value) {
    if (!creationLocked) {
        autoKill = value;
    }
}

void TweenCore::SetRelative(bool value) {
    if (!creationLocked) {
        isRelative = value;
    }
}

// --- Control -------------------------------------------------------------------------------

bool TweenCore::RefuseNested(const char* operation) const {
    if (parent) {
        Debug::LogWarning(std::string(operation) + " on " + Describe() +
                          " is ignored: it is nested in a sequence; control the sequence instead");
    }
    return parent != nullptr;
}

void TweenCore::Kill(bool complete) {
    if (!active || RefuseNested("Kill")) {
        return;
    }
    if (complete) {
        CompleteNow();
        if (!active) {
            return;
        }
    }
    MarkForKill();
}

void TweenCore::Complete() {
    if (active && !RefuseNested("Complete")) {
        CompleteNow();
    }
}

void TweenCore::CompleteNow() {
    if (loops == INFINITE_LOOPS || isComplete) {
        return;
    }
    const bool needsKilling = DoGoto(duration, loops, UpdateMode::Goto);
    isPlaying = false;
    if (needsKilling) {
        MarkForKill();
    }
}

void TweenCore::Pause() {
    if (active && !RefuseNested("Pause")) {
        isPlaying = false;
    }
}

void TweenCore::Play() {
    if (active && !RefuseNested("Play") && !isComplete) {
        isPlaying = true;
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (!active || RefuseNested("Restart")) {
        return;
    }
    elapsedDelay = includeDelay ? 0 : delay;
    delayComplete = !includeDelay || delay <= 0;
    // Rewinds only if there is something to undo or start-up is still due. Goto mode fires
    // OnUpdate but neither OnStart nor OnStepComplete, and going back to loop 0 clears isComplete,
    // so OnComplete can fire again.
    if ((position > 0 || completedLoops > 0 || !startupDone) && DoGoto(0, 0, UpdateMode::Goto)) {
        MarkForKill();
        return;
    }
    isPlaying = true;
}

void TweenCore::MarkForKill() {
    active = false;
    if (manager.Updating()) {
        manager.RequestSweep();  // OnKill fires when the loop ends
    } else {
        Despawn();
    }
}

void TweenCore::Despawn() {
    if (despawned) {
        return;
    }
    // Set before OnKill runs, so a despawn asked for from inside the callback does nothing.
    despawned = true;
    active = false;
    Fire(callbacks.kill, "OnKill");
    OnDespawn();
    manager.RequestSweep();
}

// --- State ---------------------------------------------------------------------------------

int TweenCore::CycleOf(double cyclePosition, int loopsDone) const {
    // At the end of the second of three 1 s cycles, position is 1 and loopsDone is 2, which gives
    // cycle 1, not 2.
    return cyclePosition >= duration && loopsDone > 0 ? loopsDone - 1 : loopsDone;
}

bool TweenCore::IsBackwardCycle(int cycle) const {
    return loopType == LoopType::Yoyo && cycle % 2 == 1;
}

int TweenCore::IncrementalCycles() const {
    int cycles = loopType == LoopType::Incremental ? CycleIndex() : 0;
    if (parent && parent->loopType == LoopType::Incremental) {
        // A sequence cycle adds as many changes as this tween makes in one: with 3 incremental
        // loops, on its own cycle 1 and with the sequence on cycle 2, that is 1 + 2 * 3 = 7.
        cycles += parent->RunningCycle() * (loopType == LoopType::Incremental ? loops : 1);
    }
    return cycles;
}

double TweenCore::FullDuration() const {
    return loops == INFINITE_LOOPS ? std::numeric_limits<double>::infinity() : duration * loops;
}

double TweenCore::Elapsed(bool includeLoops) const {
    return includeLoops ? CycleIndex() * duration + position : position;
}

double TweenCore::Duration(bool includeLoops) const {
    return includeLoops ? FullDuration() : duration;
}

double TweenCore::ElapsedPercentage(bool includeLoops) const {
    const double whole = includeLoops ? FullDuration() : duration;
    if (whole <= 0) {
        return isComplete ? 1 : 0;
    }
    return std::min(1.0, Elapsed(includeLoops) / whole);
}

std::string TweenCore::Describe() const {
    return id.IsSet() ? "tween " + id.ToString() : "a tween";
}

void TweenCore::Fire(std::function<void()>& slot, const char* name) {
    if (!slot) {
        return;
    }
    // Called from a local, so a callback that replaces its own slot does not destroy the function
    // being run.
    std::function<void()> call = std::move(slot);
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogError(std::string(name) + " of " + Describe() + " threw: " + error.what());
    } catch (...) {
        Debug::LogError(std::string(name) + " of " + Describe() +
                        " threw a non-standard exception");
    }
    if (!slot) {
        slot = std::move(call);
    }
}

// --- Time ----------------------------------------------------------------------------------

bool TweenCore::RunStartup() {
    if (!Startup()) {
        return false;
    }
    startupDone = true;
    return true;
}

double TweenCore::UpdateDelay(double elapsed) {
    if (elapsed + TIME_TOLERANCE >= delay) {
        elapsedDelay = delay;
        delayComplete = true;
        return std::max(0.0, elapsed - delay);
    }
    elapsedDelay = elapsed;
    return 0;
}

bool TweenCore::Advance(double deltaTime) {
    if (!delayComplete) {
        deltaTime = UpdateDelay(elapsedDelay + deltaTime);
        if (deltaTime <= 0) {
            return false;
        }
    }
    if (!startupDone && !RunStartup()) {
        return true;
    }
    double toPosition = position;
    int toCompletedLoops = completedLoops;
    // Subtracting a zero duration would never end the loop below, so finite loops finish at once
    // and an infinite tween finishes one cycle per update.
    if (duration <= 0) {
        toPosition = 0;
        toCompletedLoops = loops == INFINITE_LOOPS ? completedLoops + 1 : loops;
    } else {
        const bool wasAtEnd = toPosition >= duration;
        toPosition += deltaTime;
        // One step can finish several cycles: with a 1 s duration, position 0.5 and a step of 2.7
        // s leave 0.2 and three more cycles done. The tolerance can end a cycle slightly early,
        // hence the clamp to 0.
        while (toPosition + TIME_TOLERANCE >= duration &&
               (loops == INFINITE_LOOPS || toCompletedLoops < loops)) {
            toPosition = std::max(0.0, toPosition - duration);
            ++toCompletedLoops;
        }
        if (wasAtEnd) {
            --toCompletedLoops;  // that cycle was counted when the end was reached
        }
        // Time left over after the last cycle must not show: without this, an overshoot of 0.2 s
        // would apply the value at 0.2 instead of the end.
        if (loops != INFINITE_LOOPS && toCompletedLoops >= loops) {
            toPosition = duration;
        }
    }
    return DoGoto(toPosition, toCompletedLoops, UpdateMode::Update);
}

bool TweenCore::GotoNested(double to, UpdateMode mode) {
    delayComplete = true;
    int toCompletedLoops = loops;
    double toPosition = duration;
    if (duration > 0) {
        // With a 1 s duration and 4 loops, 2.5 s gives cycle 2 at 0.5; 4 s or more keeps the end
        // set above.
        const int cycles = static_cast<int>(std::floor((to + TIME_TOLERANCE) / duration));
        if (cycles < loops) {
            toCompletedLoops = cycles;
            toPosition = std::max(0.0, to - cycles * duration);
        }
    }
    return DoGoto(toPosition, toCompletedLoops, mode);
}

bool TweenCore::DoGoto(double toPosition, int toCompletedLoops, UpdateMode mode) {
    if (!startupDone && !RunStartup()) {
        return true;
    }
    if (!playedOnce && mode == UpdateMode::Update) {
        playedOnce = true;
        Fire(callbacks.start, "OnStart");
        if (!active) {
            return true;
        }
    }
    const double previousPosition = position;
    const int previousCompletedLoops = completedLoops;
    const bool wasComplete = isComplete;
    completedLoops = toCompletedLoops;
    if (loops != INFINITE_LOOPS) {
        isComplete = completedLoops >= loops;
    }
    // Goto jumps and moves back to fewer loops report no finished cycles.
    const int newCompletedSteps =
        mode == UpdateMode::Update ? std::max(0, completedLoops - previousCompletedLoops) : 0;
    position = std::min(toPosition, duration);
    // Zero with cycles done means the end of the last one, not the start of the next: 2 s into 1 s
    // cycles shows the end value of the second.
    if (position <= 0) {
        position = completedLoops > 0 || isComplete ? duration : 0;
    }
    if (isPlaying) {
        isPlaying = !isComplete;
    }
    if (ApplyTween(previousPosition, previousCompletedLoops, mode)) {
        return true;
    }
    Fire(callbacks.update, "OnUpdate");
    // A callback may kill the tween, so `active` is tested before each step and again before
    // OnComplete.
    for (int i = 0; i < newCompletedSteps && active; ++i) {
        Fire(callbacks.stepComplete, "OnStepComplete");
    }
    if (active && isComplete && !wasComplete) {
        Fire(callbacks.complete, "OnComplete");
    }
    return !active || (autoKill && isComplete);
}

}  // namespace engine
