#pragma once

// Routines: the engine's coroutines. A routine is a C++20 coroutine returning `Routine`,
// started on a behaviour with StartCoroutine; it runs at once up to its first co_await and
// is then resumed by the frame loop:
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.2f);   // game time, resumes after Update
//         co_await NextFrame();            // any wait resumes on a later frame
//         co_await OtherRoutine();         // runs nested, continues when it ends
//     }
//
// A routine belongs to the behaviour it was started on and stops when that behaviour's
// object is deactivated or destroyed, not when only the behaviour is disabled.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

enum class WaitKind {
    NextFrame,
    GameSeconds,
    RealSeconds,
    Condition,
    FixedStep,
    EndOfFrame,
    Child
};

struct WaitRequest {
    explicit WaitRequest(WaitKind kind = WaitKind::NextFrame) : kind(kind) {}
    WaitKind kind;
    double until = 0;                 // GameSeconds / RealSeconds: the clock reading to reach
    std::function<bool()> condition;  // Condition: resume once it answers true
    std::uint64_t suspendedFrame = 0;
    std::uint64_t suspendedFixedStep = 0;
    // Set for a wait on a scene load, so the load can resume it the moment it completes.
    const void* operation = nullptr;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        RoutineEntry* entry = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle;
};

// `co_await Child();` runs the child nested in the caller's routine.
struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// The handle StartCoroutine returns, for StopCoroutine. Empty when nothing was started.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Base of the simple waits: each fills in its request when the routine suspends.
struct RoutineWait {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : RoutineWait {
    void await_suspend(Routine::Handle handle) const;
};

// Game (scaled) seconds: stalls while the time scale is 0.
struct WaitForSeconds : RoutineWait {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle handle) const;
    double seconds;
};

struct WaitForSecondsRealtime : RoutineWait {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle handle) const;
    double seconds;
};

// Checked every frame after Update.
//
// Name the wait when its condition captures something that owns memory (a shared_ptr, a Ref):
//     const WaitUntil loaded([load] { return load->IsDone(); });
//     co_await loaded;
// GCC 12 can destroy a temporary awaited object twice, which releases such captures one time
// too many; a named wait is destroyed once. Captures of `this` or plain values are safe either way.
struct WaitUntil : RoutineWait {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    void await_suspend(Routine::Handle handle) const;
    std::function<bool()> condition;
};

struct WaitWhile : RoutineWait {
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    void await_suspend(Routine::Handle handle) const;
    std::function<bool()> condition;
};

// Resumes right after the next physics step.
struct WaitForFixedUpdate : RoutineWait {
    void await_suspend(Routine::Handle handle) const;
};

// Resumes after the frame is drawn.
struct WaitForEndOfFrame : RoutineWait {
    void await_suspend(Routine::Handle handle) const;
};

}  // namespace engine
