#pragma once
// RoutineEntry: the scheduler's record of one running top-level routine: its owner, name,
// what it waits for, and the innermost frame to resume.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Component;
class RoutineScheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Routine };

struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::string name;
    std::coroutine_handle<> top;   // owned: destroying it destroys any nested frames
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0.0;              // game or real time for the seconds waits
    std::int64_t waitFrame = 0;      // frame the wait began; resumes only on a later pass
    std::weak_ptr<RoutineEntry> waitingFor;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

}  // namespace engine
