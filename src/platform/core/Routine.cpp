/*
 * Turns a co_await into a wait request kept in the coroutine's promise, and handles the ownership
 * and errors of the coroutine itself. An await_suspend only describes when to go on, by clock
 * reading, condition or loop phase; the scheduler stamps the request with the current frame and
 * later decides when it is due. This relies on the promise's entry pointer, which the scheduler
 * sets before a routine first runs.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace engine {

namespace {

void SuspendWith(Routine::Handle handle, WaitRequest request) {
    RoutineEntry& entry = *handle.promise().entry;
    entry.scheduler->Suspend(entry, std::move(request));
}

const FrameClock& ClockOf(Routine::Handle handle) {
    return handle.promise().entry->scheduler->GetWorld().Clock();
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Like a script fault in the common engines: logged, and only this routine ends.
    try {
        // Rethrown to learn its type. Swallowing the error lets the coroutine reach its final
        // suspend, so the scheduler counts it as completed and a waiting parent goes on.
        throw;
    } catch (const std::exception& error) {
        Debug::LogError(std::string("A routine stopped on an error: ") + error.what());
    } catch (...) {
        Debug::LogError("A routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // Empty once Release has handed the coroutine over, so only one that was never started is
    // destroyed here.
    if (handle) {
        handle.destroy();
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineEntry& entry = *parent.promise().entry;
    // False lets the parent run on without suspending.
    return entry.scheduler->StartChild(entry, std::move(child));
}

namespace {

WaitRequest TimedWait(WaitKind kind, double until) {
    WaitRequest request(kind);
    request.until = until;
    return request;
}

WaitRequest ConditionWait(std::function<bool()> condition, const void* operation = nullptr) {
    WaitRequest request(WaitKind::Condition);
    request.condition = std::move(condition);
    request.operation = operation;
    return request;
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle handle) const {
    SuspendWith(handle, WaitRequest(WaitKind::NextFrame));
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    const FrameClock& clock = ClockOf(handle);
    // IsDue compares the sum with the frame's game time: 2 seconds asked for at 10.0 come due at
    // 12.0.
    const double now = clock.inFixedStep ? clock.fixedTime : clock.time;
    SuspendWith(handle, TimedWait(WaitKind::GameSeconds, now + seconds));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    SuspendWith(handle, TimedWait(WaitKind::RealSeconds, ClockOf(handle).unscaledTime + seconds));
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    SuspendWith(handle, ConditionWait(condition));
}

void WaitWhile::await_suspend(Routine::Handle handle) const {
    SuspendWith(handle, ConditionWait([condition = condition] { return !condition(); }));
}

void WaitForFixedUpdate::await_suspend(Routine::Handle handle) const {
    SuspendWith(handle, WaitRequest(WaitKind::FixedStep));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const {
    SuspendWith(handle, WaitRequest(WaitKind::EndOfFrame));
}

void AsyncOperation::Awaiter::await_suspend(Routine::Handle handle) const {
    // The captured pointer keeps the operation alive during the wait; the raw address only
    // identifies the wait to ResumeWaitersOf.
    SuspendWith(handle, ConditionWait([op = operation] { return op->IsDone(); }, operation.get()));
}

}  // namespace engine
