#pragma once
// RoutineState: what the frame loop reads and every wait writes, kept inside the
// top-level routine's own coroutine frame so a resume touches no other memory. It lives
// as long as that frame; the scheduler's RoutineEntry outlives it for handles.
#include <coroutine>
#include <cstdint>

namespace engine {

class Clock;
struct RoutineEntry;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Routine };

struct RoutineState {
    std::coroutine_handle<> leaf;    // innermost suspended frame, resumed next
    double until = 0.0;              // game or real time for the seconds waits
    std::int64_t waitFrame = 0;      // frame of the run the wait began in; resumes only later
    const Clock* clock = nullptr;    // the scheduler's, read by the seconds waits
    RoutineEntry* entry = nullptr;   // the scheduler's record of this routine
    WaitKind wait = WaitKind::None;  // None while running and once stopped or done
    bool running = false;
    bool stopped = false;
    bool done = false;
};

}  // namespace engine
