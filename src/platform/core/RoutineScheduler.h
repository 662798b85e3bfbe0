#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Behaviour;
class World;

struct RoutineEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t parentId = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    // Set while a nested routine runs its first part inside the parent's co_await, so that
    // its end hands control back by return instead of resuming the parent a second time.
    bool startingInsideParent = false;
};

// Owns every running routine and resumes them at the frame loop's points:
//   after a physics step       WaitForFixedUpdate
//   after Update               NextFrame, WaitForSeconds(Realtime), WaitUntil/While
//   after the frame is drawn   WaitForEndOfFrame
// Every wait resumes on a later frame than the one it began in.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world(world) {}
    ~RoutineScheduler();

    Coroutine Start(Behaviour& owner, Routine routine);
    void Stop(Coroutine coroutine);
    void StopAll(const Behaviour& owner);

    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();
    // Resumes the routines waiting on `operation` that are due, outside the usual points.
    void ResumeWaitersOf(const void* operation);

    bool IsRunning(Coroutine coroutine) const;
    std::size_t Count() const;

    // Called by the waits when a routine suspends.
    void Suspend(RoutineEntry& entry, WaitRequest request);
    // Starts `child` nested in `parent`; answers whether the parent has to wait for it.
    bool StartChild(RoutineEntry& parent, Routine child);
    World& GetWorld() const { return world; }

private:
    RoutineEntry& AddEntry(Behaviour& owner, Routine::Handle handle, std::uint64_t parentId);
    void Resume(RoutineEntry& entry);
    void AfterRun(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    bool IsDue(const RoutineEntry& entry, WaitKind phase) const;
    void ResumeDue(WaitKind phase);
    void Compact();

    World& world;
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::unordered_map<std::uint64_t, RoutineEntry*> byId;
    std::uint64_t nextId = 1;
    int processing = 0;
};

}  // namespace engine
