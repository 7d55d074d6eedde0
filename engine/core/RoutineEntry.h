#pragma once
// RoutineEntry: the scheduler's record of one running top-level routine: its owner, name,
// what it waits for, and the innermost frame to resume.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Clock;
class Component;
class RoutineScheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Routine };

struct RoutineEntry {
    // What every pass reads first, together in one cache line.
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    double until = 0.0;            // game or real time for the seconds waits
    std::int64_t waitFrame = 0;    // frame the wait began; resumes only on a later pass
    const Clock* clock = nullptr;  // the scheduler's, read by every wait
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;  // None while running and once freed
    bool running = false;
    bool stopped = false;
    bool done = false;

    std::coroutine_handle<> top;  // owned: destroying it destroys any nested frames
    Component* owner = nullptr;
    std::string name;
    std::weak_ptr<RoutineEntry> waitingFor;
};

}  // namespace engine
