/*
 * Builds a timeline of nested tweens and callbacks and plays it by walking from the last position
 * to the new one. The building methods fill the item list and keep the duration and the last
 * insertion time in step, until creationLocked closes it. Startup sorts the items once, which the
 * walks depend on. ApplyTween then splits an update into cycles, maps positions through TimelineAt
 * and hands each stretch to Walk. Callbacks and nested tweens can end the sequence in the middle
 * of a walk, so a result of true is passed up at once.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// The duration starts at 0 and grows with each edit that reaches past the end.
SequenceCore::SequenceCore(TweenManager& manager) : TweenCore(manager, 0, Ease::Linear) {}

// --- Building ------------------------------------------------------------------------------

bool SequenceCore::CanEdit(const char* operation) const {
    if (creationLocked) {
        Debug::LogWarning(std::string("Sequence ") + operation + " on " + Describe() +
                          " is ignored: the sequence has started; build it before its first frame");
    }
    return !creationLocked;
}

// The first item makes room for a few, so a short sequence grows its list once.
void SequenceCore::Reserve() {
    if (items.capacity() == 0) {
        items.reserve(TYPICAL_ITEMS);
    }
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit("Insert") || !tween || !tween->active || tween.get() == this) {
        return;
    }
    if (tween->parent) {
        Debug::LogWarning(tween->Describe() + " is already in a sequence; a tween nests only once");
        return;
    }
    tween->parent = this;
    tween->creationLocked = true;
    // An endless tween would have no end on the timeline, so this has to come before FullDuration
    // is read below.
    if (tween->loops == INFINITE_LOOPS) {
        tween->loops = 1;
    }
    tween->autoKill = false;
    // The delay becomes part of the start and is then cleared so that it is not waited for twice.
    // Inserted at 1 with a delay of 0.5, the tween starts at 1.5, and a following Join starts at
    // 1.5 as well.
    at = std::max(0.0, at + tween->delay);
    tween->delay = 0;
    tween->elapsedDelay = 0;
    tween->delayComplete = true;
    lastInsertTime = at;
    Reserve();
    items.push_back({at, at + tween->FullDuration(), tween, {}});
    // A tween inserted inside the existing timeline leaves the duration as it is.
    duration = std::max(duration, items.back().end);
    manager.RequestSweep();  // the manager stops stepping it on its own
}

void SequenceCore::AppendInterval(double seconds) {
    if (CanEdit("AppendInterval")) {
        // With a duration of 2 and an interval of 1, the next Join lands at 2 and the next Append
        // at 3.
        lastInsertTime = duration;
        duration += std::max(0.0, seconds);
    }
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit("PrependInterval")) {
        return;
    }
    seconds = std::max(0.0, seconds);
    // A Join right after this starts at 0, beside the new interval.
    lastInsertTime = 0;
    duration += seconds;
    for (Item& item : items) {
        item.start += seconds;
        item.end += seconds;
    }
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanEdit("InsertCallback") || !callback) {
        return;
    }
    at = std::max(0.0, at);
    lastInsertTime = at;
    Reserve();
    // Start and end are equal and the tween is empty; the walks recognise a callback by the empty
    // tween.
    items.push_back({at, at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
}

// --- Playing -------------------------------------------------------------------------------

bool SequenceCore::Startup() {
    // A sequence without items still starts when it has callbacks of its own to run.
    if (TargetDestroyed() || (items.empty() && !callbacks.Any())) {
        return false;
    }
    // By start time, items of one start in the order they were added. An insertion sort: a
    // sequence holds a handful of items, mostly in order, and std::stable_sort would take a
    // buffer from the heap for every sequence that starts.
    for (std::size_t sorted = 1; sorted < items.size(); ++sorted) {
        for (std::size_t at = sorted; at > 0 && items[at].start < items[at - 1].start; --at) {
            std::swap(items[at], items[at - 1]);
        }
    }
    // Only direct children are marked here; a nested sequence passes the flag on in its own
    // Startup.
    if (isRelative) {
        for (Item& item : items) {
            if (item.tween) {
                item.tween->isRelative = true;
            }
        }
    }
    return true;
}

double SequenceCore::TimelineAt(double cyclePosition, bool backward) const {
    // Mirrored before easing, so a backward cycle retraces the forward curve: 1 second into a
    // backward cycle of 4 is timeline position 3.
    const double forward = backward ? duration - cyclePosition : cyclePosition;
    if (ease == Ease::Linear || duration <= 0) {
        return forward;  // exact, so callbacks on frame boundaries are not missed by rounding
    }
    return duration * Easing::Evaluate(ease, static_cast<float>(forward / duration));
}

bool SequenceCore::ApplyTween(double previousPosition, int previousCompletedLoops,
                              UpdateMode mode) {
    if (TargetDestroyed()) {
        return true;
    }
    // The old position is mapped with the direction of its own cycle, which differs from the
    // present one after a Yoyo turn.
    int cycle = CycleOf(previousPosition, previousCompletedLoops);
    double from = TimelineAt(previousPosition, IsBackwardCycle(cycle));
    // Walks leave out their starting point, so without this a callback at 0 would be missed in the
    // first cycle.
    bool includeFrom = previousPosition <= 0 && previousCompletedLoops == 0;
    const int targetCycle = CycleIndex();
    // Goto skips the cycles in between and walks straight to the target position.
    if (mode == UpdateMode::Update) {
        // Every cycle finished since the last update is walked to its end.
        for (; cycle < targetCycle; ++cycle) {
            const double cycleEnd = IsBackwardCycle(cycle) ? 0 : duration;
            // Set before the walk, because nested tweens may ask for RunningCycle while they are
            // being moved.
            runningCycle = cycle;
            if (Walk(from, cycleEnd, mode, includeFrom)) {
                return true;
            }
            // The rewind runs as Goto so that no callback fires on the way back.
            if (loopType == LoopType::Restart && Walk(duration, 0, UpdateMode::Goto, false)) {
                return true;
            }
            // A Yoyo goes on from the turning point. With a duration of 2 and a linear ease, going
            // from 1.5 to 1.2 in the next cycle walks 1.5 to 2, then 2 back to 0.8. Other loop
            // types begin again at 0 and include it.
            from = loopType == LoopType::Yoyo ? cycleEnd : 0;
            includeFrom = loopType != LoopType::Yoyo;
        }
    }
    runningCycle = targetCycle;
    return Walk(from, TimelineAt(position, IsBackwardCycle(targetCycle)), mode, includeFrom);
}

// A walk of no length counts as forward, so a sequence of zero duration can still fire its
// callbacks at 0.
bool SequenceCore::Walk(double from, double to, UpdateMode mode, bool includeFrom) {
    return to >= from ? WalkForward(from, to, mode, includeFrom)
                      : WalkBackward(from, to, mode, includeFrom);
}

bool SequenceCore::WalkForward(double from, double to, UpdateMode mode, bool includeFrom) {
    std::size_t i = 0;
    while (i < items.size()) {
        // Checked before each item, since the previous one may have ended this sequence.
        if (!active) {
            return true;
        }
        const Item& item = items[i];
        // Reached in (from, to], both shifted by the tolerance so that walks never overlap.
        const double at = item.start - TIME_TOLERANCE;
        if (!item.tween) {
            // A callback at 1 fires in the walk from 0 to 1, because its shifted time is just
            // below 1. The walk from 1 to 2 leaves it out for the same reason.
            const bool reached = at <= to && (at > from || (includeFrom && item.start >= from));
            if (reached && mode == UpdateMode::Update) {
                std::function<void()> callback = item.callback;  // items may move meanwhile
                Fire(callback, "A sequence callback");
            }
            ++i;
            continue;
        }
        const double end = item.end - TIME_TOLERANCE;
        // Skips tweens not reached yet or finished before the walk began. Those starting at 0 are
        // compared by their unshifted end, otherwise a zero-length tween at 0 would count as
        // finished before the first walk.
        if (at > to || (item.start > 0 && end <= from) || (item.start <= 0 && item.end < from)) {
            ++i;
            continue;
        }
        double local = std::max(0.0, to - item.start);
        if (end <= to) {
            // The end counts as passed slightly early, so the plain difference could fall a hair
            // short of the full length and leave the tween unfinished.
            local = std::max(local, item.tween->FullDuration());  // passed: make it finish
        }
        // The copy keeps the tween alive through the call even if its item leaves the list
        // meanwhile.
        const std::shared_ptr<TweenCore> child = item.tween;
        if (child->GotoNested(local, mode)) {
            if (!active || DropFailed(i)) {
                return true;
            }
            continue;  // the next item has moved into this index
        }
        ++i;
    }
    return !active;
}

bool SequenceCore::WalkBackward(double from, double to, UpdateMode mode, bool includeFrom) {
    std::size_t i = items.size();
    while (i > 0) {
        // Counting down also copes with a dropped item: erasing index i leaves the lower indices
        // in place.
        --i;
        if (!active) {
            return true;
        }
        const Item& item = items[i];
        // Reached in [to, from), shifted by the tolerance as forward walks are.
        const double at = item.start + TIME_TOLERANCE;
        if (!item.tween) {
            const bool reached = at >= to && (at < from || (includeFrom && item.start <= from));
            if (reached && mode == UpdateMode::Update) {
                std::function<void()> callback = item.callback;  // items may move meanwhile
                Fire(callback, "A sequence callback");
            }
            continue;
        }
        // A tween that never started has changed nothing, so there is nothing to take back.
        if (item.end < to || item.start > from || !item.tween->startupDone) {
            continue;
        }
        const std::shared_ptr<TweenCore> child = item.tween;
        // A tween from 1 to 2 gets local time 0.5 when the walk ends at 1.5, and 0 when it ends at
        // 0.5, which puts it back at its start.
        if (child->GotoNested(std::max(0.0, to - item.start), mode) && (!active || DropFailed(i))) {
            return true;
        }
    }
    return !active;
}

bool SequenceCore::DropFailed(std::size_t index) {
    const bool onlyContent = items.size() == 1 && !callbacks.Any();
    if (onlyContent) {
        // The item stays in the list, where OnDespawn can still reach its tween.
        return true;
    }
    // Copied first because erasing destroys the item's own pointer, and Despawn still needs the
    // tween. The duration is not shortened, so the other items keep their times.
    const std::shared_ptr<TweenCore> child = items[index].tween;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    child->Despawn();
    return false;
}

// Nested tweens had auto-kill switched off by Insert, so they are ended here together with the
// sequence.
void SequenceCore::OnDespawn() {
    for (const Item& item : items) {
        if (item.tween) {
            item.tween->Despawn();
        }
    }
}

}  // namespace engine
