#pragma once
// Wait: what a routine can wait for. Each call returns an awaiter for co_await.
//   co_await Wait::Seconds(2.0f);      game seconds; frozen while the time scale is 0
//   co_await Wait::RealSeconds(0.3f);  real seconds; runs on while the game is paused
//   co_await Wait::NextFrame();        the routines point of the next frame
//   co_await Wait::EndOfFrame();       after rendering, before deferred destroys
//   co_await Wait::For(handle);        until another started routine finishes
// Every wait lasts at least until the next pass of its point of the frame, so a wait of
// 0 seconds resumes on the next frame, never in the same pass.
#include <coroutine>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Wait {
public:
    // Each kind of wait is its own type, so a frame wait keeps nothing in the routine's
    // frame and compiles to one store: the scheduler keeps the innermost frame to resume
    // itself, and knows which routines began this frame without a stamp.
    template <WaitKind Kind>
    class Awaiter {
        static constexpr bool kTimed =
            Kind == WaitKind::GameSeconds || Kind == WaitKind::RealSeconds;
        struct NoSpan {};
        using Span = std::conditional_t<kTimed, double, NoSpan>;

    public:
        explicit Awaiter(Span seconds = {}) : seconds_(seconds) {}
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
            RoutineState* state = h.promise().state;
            state->wait = Kind;
            if constexpr (Kind == WaitKind::GameSeconds) {
                state->until = state->clock->GameTime() + seconds_;
            } else if constexpr (Kind == WaitKind::RealSeconds) {
                state->until = state->clock->RealTime() + seconds_;
            } else if constexpr (Kind == WaitKind::EndOfFrame) {
                state->entry->scheduler->WaitForEndOfFrame(state->entry);
            }
        }
        void await_resume() const noexcept {}

    private:
        [[no_unique_address]] Span seconds_;
    };

    static Awaiter<WaitKind::GameSeconds> Seconds(double seconds) {
        return Awaiter<WaitKind::GameSeconds>(seconds);
    }
    static Awaiter<WaitKind::RealSeconds> RealSeconds(double seconds) {
        return Awaiter<WaitKind::RealSeconds>(seconds);
    }
    static Awaiter<WaitKind::NextFrame> NextFrame() { return Awaiter<WaitKind::NextFrame>(); }
    static Awaiter<WaitKind::EndOfFrame> EndOfFrame() { return Awaiter<WaitKind::EndOfFrame>(); }
    static RoutineHandle For(RoutineHandle other) { return other; }
};

}  // namespace engine
