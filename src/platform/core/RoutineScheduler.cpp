/*
 * Keeps one entry per started coroutine and runs it in slices: Resume lets it go to its next
 * co_await, where Suspend stores the new wait, and AfterRun then either leaves it waiting or
 * finishes it and resumes its parent. The frame loop's calls scan the entries for waits that are
 * due. Finishing destroys the coroutine and removes its id at once, but the entry object stays
 * until no scan is in progress, so references and indexes held further up the stack remain valid.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Seconds of slack for deadlines that are sums of doubles: 0.1 + 0.2 gives slightly more than 0.3,
// and a clock reading 0.3 would otherwise miss it by a frame.
constexpr double TIME_TOLERANCE = 1e-9;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries) {
        // Nested routines have entries of their own and were released from the parent's frame, so
        // no coroutine is destroyed twice.
        if (!entry->finished && entry->handle) {
            entry->handle.destroy();
        }
    }
}

RoutineEntry& RoutineScheduler::AddEntry(Behaviour& owner, Routine::Handle handle,
                                         std::uint64_t parentId) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId++;
    entry->owner = &owner;
    entry->handle = handle;
    entry->scheduler = this;
    entry->parentId = parentId;
    // Must be set before the first Resume, since the waits reach the scheduler through it.
    handle.promise().entry = entry.get();
    ++owner.routineCount;
    RoutineEntry& added = *entry;
    byId.emplace(added.id, &added);
    entries.push_back(std::move(entry));
    return added;
}

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    RoutineEntry& entry = AddEntry(owner, routine.Release(), 0);
    // Taken before running: a routine that ends at once still returns a non-empty handle, for
    // which IsRunning answers false.
    const Coroutine started{entry.id};
    Resume(entry);
    return started;
}

bool RoutineScheduler::StartChild(RoutineEntry& parent, Routine child) {
    // The child shares the parent's owner, so StopAll on that behaviour reaches both.
    RoutineEntry& entry = AddEntry(*parent.owner, child.Release(), parent.id);
    entry.startingInsideParent = true;
    Resume(entry);
    entry.startingInsideParent = false;
    if (entry.finished) {
        return false;  // ran to its end at once: the parent goes straight on
    }
    // IsDue never answers true for a Child wait; the parent is resumed by AfterRun when the child
    // ends.
    parent.handle.promise().wait = WaitRequest(WaitKind::Child);
    return true;
}

void RoutineScheduler::Suspend(RoutineEntry& entry, WaitRequest request) {
    const FrameClock& clock = world.Clock();
    request.suspendedFrame = clock.frameCount;
    request.suspendedFixedStep = clock.fixedStepCount;
    entry.handle.promise().wait = std::move(request);
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    // While set, StopEntry only marks the routine, and the scans pass over it.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    AfterRun(entry);
}

void RoutineScheduler::AfterRun(RoutineEntry& entry) {
    if (!entry.stopped && !entry.handle.done()) {
        return;
    }
    const bool completed = !entry.stopped;
    Finish(entry);
    // A stopped routine does not wake its parent. One that completes later does so in the same
    // pass: if 5 is nested in 4 and ends, 4 continues right away.
    if (!completed || entry.parentId == 0 || entry.startingInsideParent) {
        return;
    }
    // Looked up by id because the parent may have finished, which removes it from the map.
    auto parent = byId.find(entry.parentId);
    if (parent != byId.end() && !parent->second->finished && !parent->second->running) {
        Resume(*parent->second);
    }
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    if (entry.finished) {
        return;
    }
    // Marked and unlisted before the destroy, which runs destructors of the coroutine's locals; a
    // Stop call from one of them then finds nothing to do.
    entry.finished = true;
    --entry.owner->routineCount;
    byId.erase(entry.id);
    entry.handle.destroy();
    entry.handle = {};
}

void RoutineScheduler::StopEntry(RoutineEntry& entry) {
    if (entry.finished || entry.stopped) {
        return;
    }
    // Set before the recursion so that a repeated call returns early. With 6 nested in 5 and 5 in
    // 4, stopping 4 ends 6, then 5, then 4.
    entry.stopped = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        RoutineEntry& other = *entries[i];
        if (other.parentId == entry.id) {
            StopEntry(other);
        }
    }
    // A routine cannot be torn down from inside itself; it ends when it next suspends.
    if (!entry.running) {
        Finish(entry);
    }
}

void RoutineScheduler::Stop(Coroutine coroutine) {
    auto found = byId.find(coroutine.id);
    // An empty handle or the id of an ended routine is ignored.
    if (found != byId.end()) {
        StopEntry(*found->second);
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // The owner's count lets the scan end early once its last routine is finished.
    for (std::size_t i = 0; i < entries.size() && owner.routineCount > 0; ++i) {
        RoutineEntry& entry = *entries[i];
        if (entry.owner == &owner) {
            StopEntry(entry);
        }
    }
}

bool RoutineScheduler::IsDue(const RoutineEntry& entry, WaitKind phase) const {
    const WaitRequest& wait = entry.handle.promise().wait;
    const FrameClock& clock = world.Clock();
    // Physics steps are counted apart from frames: a wait begun at step 7 is due at step 8, even
    // if both fall in one frame.
    if (phase == WaitKind::FixedStep) {
        return wait.kind == WaitKind::FixedStep && clock.fixedStepCount > wait.suspendedFixedStep;
    }
    if (clock.frameCount <= wait.suspendedFrame) {
        return false;  // every wait lasts into a later frame
    }
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return phase == WaitKind::NextFrame;
        case WaitKind::GameSeconds:
            return phase == WaitKind::NextFrame && clock.time + TIME_TOLERANCE >= wait.until;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame &&
                   clock.unscaledTime + TIME_TOLERANCE >= wait.until;
        case WaitKind::Condition:
            // The phase is tested first, so conditions are not evaluated in the end-of-frame pass.
            return phase == WaitKind::NextFrame && wait.condition();
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedStep:
        case WaitKind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(WaitKind phase) {
    ++processing;
    // Routines started during the pass are appended behind this count and not visited by it.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries[i];
        if (!entry.finished && !entry.stopped && !entry.running && IsDue(entry, phase)) {
            Resume(entry);
        }
    }
    --processing;
    Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeDue(WaitKind::FixedStep);
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumeDue(WaitKind::NextFrame);
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeDue(WaitKind::EndOfFrame);
}

void RoutineScheduler::ResumeWaitersOf(const void* operation) {
    ++processing;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries[i];
        if (entry.finished || entry.stopped || entry.running) {
            continue;
        }
        const WaitRequest& wait = entry.handle.promise().wait;
        // The frame test is left out, so a waiter can go on in the very frame it suspended. The
        // condition must already hold, so the operation has to be marked done first.
        if (wait.kind == WaitKind::Condition && wait.operation == operation && wait.condition()) {
            Resume(entry);
        }
    }
    --processing;
    Compact();
}

bool RoutineScheduler::IsRunning(Coroutine coroutine) const {
    // Covers waiting routines too; an id leaves the map only in Finish.
    return byId.contains(coroutine.id);
}

std::size_t RoutineScheduler::Count() const {
    return byId.size();
}

// Finished entries are only dropped here, between phases, because callers up the stack may
// still hold references to them.
void RoutineScheduler::Compact() {
    // Passes can nest, and only the outermost one brings the count back to 0.
    if (processing > 0) {
        return;
    }
    std::erase_if(entries, [](const auto& entry) { return entry->finished; });
}

}  // namespace engine
