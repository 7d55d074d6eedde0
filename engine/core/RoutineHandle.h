#pragma once
// RoutineHandle: refers to a started routine by its slot in the world's SlotTable, so it
// is 8 bytes and can outlive the routine. It can be awaited by another routine (resumes
// once the referenced one has finished or was stopped) and tested for running.
#include <coroutine>

#include "engine/core/RoutineState.h"
#include "engine/core/SlotTable.h"

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(SlotTable::Id slot) : slot_(slot) {}

    bool IsRunning() const { return SlotTable::Resolve(slot_) != nullptr; }
    explicit operator bool() const { return IsRunning(); }
    SlotTable::Id Slot() const { return slot_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        RoutineState* self = h.promise().state;
        self->wait = WaitKind::Routine;
        self->waitingFor = slot_;
    }
    void await_resume() const noexcept {}

private:
    SlotTable::Id slot_;
};

}  // namespace engine
