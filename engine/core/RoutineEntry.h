#pragma once
// RoutineEntry: the scheduler's record of one started top-level routine: its owner, name,
// frame and slot. Records are pooled by the scheduler and reused, name storage included;
// a RoutineHandle names the slot, which is freed the moment the routine finishes or is
// stopped, so a handle answers "still running?" without the record.
#include <coroutine>
#include <cstddef>
#include <string>

#include "engine/core/RoutineState.h"
#include "engine/core/SlotTable.h"

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineEntry {
    RoutineState* state = nullptr;  // inside `top`; null once finished or stopped
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> top;  // owned: destroying it destroys any nested frames
    Component* owner = nullptr;
    std::string name;
    SlotTable::Id slot;
    std::size_t index = 0;  // in the scheduler's start-order lists
    // The owner's running routines, so stopping by name looks at the owner's only.
    RoutineEntry* previousOfOwner = nullptr;
    RoutineEntry* nextOfOwner = nullptr;
};

}  // namespace engine
