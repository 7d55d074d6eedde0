#pragma once
// RoutineEntry: the scheduler's record of one started top-level routine: its owner, name
// and frame. Handles hold it weakly, so it answers "still running?" after the frame is
// gone; the hot per-frame state is in the frame itself (RoutineState).
#include <coroutine>
#include <memory>
#include <string>

#include "engine/core/RoutineState.h"

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineEntry {
    RoutineState* state = nullptr;  // inside `top`; null once stopped or done
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> top;  // owned: destroying it destroys any nested frames
    Component* owner = nullptr;
    std::string name;
    std::weak_ptr<RoutineEntry> waitingFor;
    bool stopped = false;
    bool done = false;
};

}  // namespace engine
