#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class TweenManager;
class SequenceCore;

struct TweenCallbacks {
    std::function<void()> start;
    std::function<void()> update;
    std::function<void()> stepComplete;
    std::function<void()> complete;
    std::function<void()> kill;

    bool Any() const { return start || update || stepComplete || complete || kill; }
};

// The state and timing shared by tweeners and sequences; game code reaches it through a
// Tween or Sequence handle.
//
// Time: `position` runs inside the current cycle [0, duration], `completedLoops` counts the
// cycles done. A position of exactly `duration` with loops done means "at the end of the
// cycle just finished", so a cycle that ends on a frame boundary shows its end value.
//
// One update, in order: delay, start-up (start values are read here, after the delay), OnStart
// (once), value applied, OnUpdate, OnStepComplete per cycle finished, OnComplete after the last
// cycle; a kill during the manager's loop takes effect at the end of the loop, with OnKill.
class TweenCore {
public:
    static constexpr int INFINITE_LOOPS = -1;
    // Times arrive as floats (0.3f is 0.30000001 s) and positions are sums of frame steps;
    // an event within 10 microseconds of a frame lands on that frame instead of the next.
    static constexpr double TIME_TOLERANCE = 1e-5;

    TweenCore(TweenManager& manager, double duration, Ease ease);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- Settings. Delay, loops, auto-kill and relative are fixed once the tween has had its
    // first update (or was put in a sequence); later calls are ignored.
    void SetEase(Ease value) { ease = value; }
    void SetDelay(double seconds);
    void SetLoops(int count, LoopType type);
    void SetId(TweenId value) { id = std::move(value); }
    void SetTarget(Ref<Object> value) { target = std::move(value); }
    void SetIgnoreTimeScale(bool value) { ignoreTimeScale = value; }
    void SetAutoKill(bool value);
    void SetRelative(bool value);
    TweenCallbacks& Callbacks() { return callbacks; }

    // --- Control. A tween nested in a sequence is controlled through its sequence.
    void Kill(bool complete);
    void Complete();
    void Pause();
    void Play();
    void Restart(bool includeDelay);

    // --- State.
    bool IsActive() const { return active; }
    bool IsPlaying() const { return active && isPlaying; }
    bool IsComplete() const { return isComplete; }
    bool IsRelative() const { return isRelative; }
    const TweenId& Id() const { return id; }
    // Empty once the target is destroyed.
    Object* Target() const { return target.Get(); }
    double Elapsed(bool includeLoops) const;
    double Duration(bool includeLoops) const;
    double ElapsedPercentage(bool includeLoops) const;

protected:
    // Reads start values; false stops the tween (its target is gone).
    virtual bool Startup() = 0;
    // Applies the current position; true stops the tween.
    virtual bool ApplyTween(double previousPosition, int previousCompletedLoops,
                            UpdateMode mode) = 0;
    virtual void OnDespawn() {}

    // A tween with a target whose target was destroyed: safe mode stops it.
    bool TargetDestroyed() const { return target.Raw() != nullptr && !target; }
    // The cycle the position lies in: at a cycle's end that is the cycle just finished.
    int CycleIndex() const { return CycleOf(position, completedLoops); }
    int CycleOf(double cyclePosition, int loopsDone) const;
    bool IsBackwardCycle(int cycle) const;
    // How many whole changes Incremental loops (its own and its sequence's) have added.
    int IncrementalCycles() const;
    double FullDuration() const;
    // Runs a callback, logging what it throws. While it runs its slot is empty, so a callback
    // that sets a new callback for itself keeps the new one and never recurses into itself.
    void Fire(std::function<void()>& slot, const char* name);
    std::string Describe() const;

    TweenManager& manager;
    SequenceCore* parent = nullptr;

    Ease ease;
    double duration;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool isRelative = false;
    bool ignoreTimeScale = false;
    TweenId id;
    Ref<Object> target;
    TweenCallbacks callbacks;

    bool active = true;
    bool despawned = false;
    bool creationLocked = false;
    bool startupDone = false;
    bool playedOnce = false;
    bool isPlaying = true;
    bool isComplete = false;
    bool delayComplete = true;
    double elapsedDelay = 0;
    double position = 0;
    int completedLoops = 0;

private:
    friend class TweenManager;
    friend class SequenceCore;

    bool RunStartup();
    // Moves to a cycle position and loop count and fires the callbacks; true when the tween
    // must be killed (completed with auto-kill, stopped by safe mode, or killed by a callback).
    bool DoGoto(double toPosition, int toCompletedLoops, UpdateMode mode);
    // Moves a nested tween to `to` seconds into its whole run, as its sequence demands.
    bool GotoNested(double to, UpdateMode mode);
    // Spends `elapsed` seconds of delay; returns what is left for the tween itself.
    double UpdateDelay(double elapsed);
    // Advances by one frame's time, as the manager's loop does.
    bool Advance(double deltaTime);
    void CompleteNow();
    bool RefuseNested(const char* operation) const;
    void MarkForKill();
    void Despawn();
};

}  // namespace engine
