#pragma once
// RoutineState: what the frame loop reads and every wait writes, kept inside the
// top-level routine's own coroutine frame so a resume touches no other memory. It lives
// as long as that frame; the scheduler's RoutineEntry is the routine's record for
// handles, names and owners.
#include <coroutine>
#include <cstdint>

#include "engine/core/SlotTable.h"

namespace engine {

class Clock;
struct RoutineEntry;

enum class WaitKind : std::uint8_t {
    None,  // running, not yet started, or over
    NextFrame,
    GameSeconds,
    RealSeconds,
    EndOfFrame,
    Routine,
};

struct RoutineState {
    std::coroutine_handle<> leaf;   // innermost frame, resumed next; set on entering and
                                    // leaving a nested routine, not by each wait
    double until = 0.0;             // game or real time for the seconds waits
    SlotTable::Id waitingFor;       // the routine a Wait::For waits on
    const Clock* clock = nullptr;   // the scheduler's, read by the seconds waits
    RoutineEntry* entry = nullptr;  // the scheduler's record of this routine
    WaitKind wait = WaitKind::None;
    bool over = false;  // finished or stopped; the frame goes at the next compaction
};

}  // namespace engine
