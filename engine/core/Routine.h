#pragma once
// Routine: a timed routine written as a C++20 coroutine. A component starts it with
// StartRoutine(); it runs at once up to its first wait, then the frame loop resumes it at
// the routines point of the frame (or at the end of the frame for Wait::EndOfFrame()).
//
//   Routine Door::Open() {
//       co_await Wait::Seconds(0.5f);   // game time: frozen while the time scale is 0
//       ...
//       co_await Slide();               // a nested routine runs to its end first
//   }
//
// The scheduler owns the coroutine frame (and frees a stopped one by the end of the pass). A nested
// routine's frame is owned by the routine that awaits it and dies with it. A routine is stopped at
// its next wait when its owner is deactivated or destroyed, and never resumes on a dead owner.
// Frames come from RoutineFrames, so starting one allocates nothing in steady play.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/RoutineFrames.h"
#include "engine/core/RoutineState.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        RoutineState own;                      // used when this frame is a top-level routine
        RoutineState* state = nullptr;         // the top-level routine this frame runs in
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Release(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
