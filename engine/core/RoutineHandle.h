#pragma once
// RoutineHandle: refers to a started routine. It can be awaited by another routine
// (resumes once the referenced one has finished or was stopped) and tested for running.
#include <coroutine>
#include <memory>

#include "engine/core/RoutineEntry.h"

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}

    bool IsRunning() const {
        auto e = entry_.lock();
        return e && !e->done && !e->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineEntry>& Entry() const { return entry_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        RoutineState* self = h.promise().state;
        self->leaf = h;
        self->wait = WaitKind::Routine;
        self->entry->waitingFor = entry_;
    }
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace engine
