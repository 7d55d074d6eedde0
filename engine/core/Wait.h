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

#include "engine/core/Clock.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Wait {
public:
    class Awaiter {
    public:
        Awaiter(WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> h) noexcept {
            Begin(h.promise().state, h);
        }
        void await_resume() const noexcept {}

    private:
        // Inline: this runs on every wait of every routine.
        void Begin(RoutineState* state, std::coroutine_handle<> h) const noexcept {
            // The scheduler stamped waitFrame when it resumed this routine, so a frame
            // wait touches nothing outside the routine's own frame.
            state->leaf = h;
            state->wait = kind_;
            if (kind_ == WaitKind::GameSeconds) {
                state->until = state->clock->GameTime() + seconds_;
            } else if (kind_ == WaitKind::RealSeconds) {
                state->until = state->clock->RealTime() + seconds_;
            } else if (kind_ == WaitKind::EndOfFrame) {
                state->entry->scheduler->WaitForEndOfFrame(state->entry);
            }
        }
        WaitKind kind_;
        double seconds_;
    };

    static Awaiter Seconds(double seconds) { return {WaitKind::GameSeconds, seconds}; }
    static Awaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
    static Awaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
    static Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
    static RoutineHandle For(RoutineHandle other) { return other; }
};

}  // namespace engine
