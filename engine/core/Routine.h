#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component and is resumed by the engine's
// scheduler once per frame after the updates. Only the scheduler destroys coroutine frames.
//
//   Routine GameManager::DelayShowCamChoise() { co_await Wait(4); ... }
//
// Write routines as member functions: a coroutine lambda's captures dangle after its first suspension.
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineHandle = std::uint64_t;

// What a suspended routine waits for; read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Seconds, UnscaledSeconds, NextFrame, Until } kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the frame to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time.
inline detail::WaitAwaiter Wait(double seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, {}}};
}
// Waits this many seconds of real time, unaffected by the time scale.
inline detail::WaitAwaiter WaitUnscaled(double seconds) {
    return {RoutineWait{RoutineWait::Kind::UnscaledSeconds, seconds, {}}};
}
// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Resumes in the first frame in which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace engine
