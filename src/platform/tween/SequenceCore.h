#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {

// A timeline of nested tweens and callbacks, played as one tween.
//
// Building: Append puts a tween at the current end, Join at the last insertion time (after an
// interval, the interval's start), Insert at an absolute time; a nested tween's own delay
// moves it later on the timeline. All edits are refused once the sequence has had its first
// update. A nested tween never runs by itself, never auto-kills, and an infinite loop count
// on it becomes 1.
//
// Playing: the sequence's ease warps its whole timeline. Each update walks the timeline
// from the last position to the new one: forwards in order, backwards (Yoyo) in reverse;
// callbacks fire when the walk reaches them, tweens go to their local time. A Restart loop
// rewinds every started tween before the next cycle. A callback at the walk's start fires
// only where a cycle begins, so the turn of a Yoyo never fires it twice.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager& manager);

    void Append(const std::shared_ptr<TweenCore>& tween) { Insert(duration, tween); }
    void Join(const std::shared_ptr<TweenCore>& tween) { Insert(lastInsertTime, tween); }
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(std::function<void()> callback) {
        InsertCallback(duration, std::move(callback));
    }
    void InsertCallback(double at, std::function<void()> callback);

    // The cycle being walked; Incremental children offset their values by it.
    int RunningCycle() const { return runningCycle; }

private:
    struct Item {
        double start;
        double end;
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        std::function<void()> callback;
    };

    // Items most sequences of the game hold at most (a jump and a fade, a scale out and in).
    static constexpr std::size_t TYPICAL_ITEMS = 4;
    void Reserve();

    bool Startup() override;
    bool ApplyTween(double previousPosition, int previousCompletedLoops, UpdateMode mode) override;
    void OnDespawn() override;

    bool CanEdit(const char* operation) const;
    // The timeline position for a position in a cycle, through the ease (mirrored backwards).
    double TimelineAt(double cyclePosition, bool backward) const;
    // Walks the timeline; true when the whole sequence must stop.
    bool Walk(double from, double to, UpdateMode mode, bool includeFrom);
    bool WalkForward(double from, double to, UpdateMode mode, bool includeFrom);
    bool WalkBackward(double from, double to, UpdateMode mode, bool includeFrom);
    // A nested tween whose target was destroyed leaves the sequence; true when it was all the
    // sequence had, which then stops too.
    bool DropFailed(std::size_t index);

    std::vector<Item> items;
    double lastInsertTime = 0;
    int runningCycle = 0;
};

}  // namespace engine
