#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// --- the coroutine side ---------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Nested: hand control back to the awaiting routine, unless the whole routine
        // was stopped meanwhile; the scheduler then frees it when control returns.
        if (p.state && !p.state->stopped) return p.continuation;
        return std::noop_coroutine();
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state && state->entry) {
        const RoutineEntry& entry = *state->entry;
        std::string owner = entry.owner ? entry.owner->Object().Path() : "?";
        Log::Error("routine '{}' on {} threw: {}; stopped", entry.name, owner, what);
        state->stopped = true;
    } else {
        Log::Error("routine threw: {}", what);
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

// --- the scheduler side ---------------------------------------------------------------

void RoutineScheduler::WaitForEndOfFrame(RoutineEntry* entry) {
    if (endPass_) entry->state->waitFrame += 1;
    endOfFrame_.push_back(entry);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->top) entry->top.destroy();
        entry->top = {};
        entry->state = nullptr;
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_shared<RoutineEntry>();
    entry->scheduler = this;
    entry->owner = owner;
    entry->name = std::move(name);
    Routine::Handle h = routine.Release();
    RoutineState& state = h.promise().own;
    h.promise().state = &state;
    state.clock = &clock_;
    state.entry = entry.get();
    state.leaf = h;
    entry->state = &state;
    entry->top = h;
    if (owner) ++owner->routineCount_;
    states_.push_back(&state);
    entries_.push_back(entry);
    RoutineHandle handle(entry);
    Run(state, clock_.FrameCount());
    return handle;
}

void RoutineScheduler::Run(RoutineState& state, std::int64_t frame) {
    // Every wait begins inside a run, so this is the frame any wait begun now began in.
    state.waitFrame = frame;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.done || state.stopped) Free(*state.entry);
}

void RoutineScheduler::Halt(RoutineEntry& entry) {
    if (!entry.state) return;
    entry.stopped = true;
    entry.state->stopped = true;
    if (!entry.state->running) Free(entry);
}

void RoutineScheduler::Free(RoutineEntry& entry) {
    if (!entry.state) return;
    RoutineState& state = *entry.state;
    if (state.wait == WaitKind::EndOfFrame) std::erase(endOfFrame_, &entry);
    // The frame itself goes in Compact: a pass may still hold its state.
    state.wait = WaitKind::None;
    state.done = true;
    entry.state = nullptr;
    entry.done = true;
    if (entry.owner) --entry.owner->routineCount_;
    freed_ = true;
    if (passDepth_ == 0) Compact();
}

template <class Match>
void RoutineScheduler::HaltOwned(Component* owner, Match match) {
    if (!owner || owner->routineCount_ == 0) return;
    ++passDepth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry* entry = entries_[i].get();
        if (entry->owner == owner && match(*entry)) Halt(*entry);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(Component* owner, std::string_view name) {
    HaltOwned(owner, [name](const RoutineEntry& entry) { return entry.name == name; });
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto entry = handle.Entry().lock()) {
        if (!DM_ASSERT(entry->scheduler == this, "routine '{}' stopped through another world",
                       entry->name)) {
            return;
        }
        Halt(*entry);
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    HaltOwned(owner, [](const RoutineEntry&) { return true; });
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        const RoutineEntry& e = *entry;
        return e.owner == owner && e.name == name && e.state && !e.stopped;
    });
}

bool RoutineScheduler::Due(const RoutineState& state) const {
    const std::int64_t frame = clock_.FrameCount();
    switch (state.wait) {
        case WaitKind::NextFrame:
            return frame > state.waitFrame;
        case WaitKind::GameSeconds:
            return frame > state.waitFrame && clock_.GameTime() >= state.until;
        case WaitKind::RealSeconds:
            return frame > state.waitFrame && clock_.RealTime() >= state.until;
        case WaitKind::Routine: {
            auto other = state.entry->waitingFor.lock();
            return !other || other->done || other->stopped;
        }
        default:
            return false;
    }
}

void RoutineScheduler::ResumeDue() {
    ++passDepth_;
    const std::size_t count = states_.size();
    const std::int64_t frame = clock_.FrameCount();
    for (std::size_t i = 0; i < count; ++i) {
        // States are only erased by Compact, which never runs inside a pass. Only a
        // suspended, live routine has a wait, so the wait alone decides. Next-frame waits,
        // the most common, are decided here without a call.
        RoutineState* state = states_[i];
        const bool due =
            state->wait == WaitKind::NextFrame ? frame > state->waitFrame : Due(*state);
        if (due) Run(*state, frame);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    endPass_ = true;
    ++passDepth_;
    const std::int64_t frame = clock_.FrameCount();
    // Waits begun during this pass land in endOfFrame_ afresh, for the next frame. An
    // entry stopped during the pass stays allocated until Compact, after it.
    std::vector<RoutineEntry*> waiting;
    waiting.swap(endOfFrame_);
    for (RoutineEntry* entry : waiting) {
        RoutineState* state = entry->state;
        if (!state || state->stopped || state->wait != WaitKind::EndOfFrame) continue;
        if (frame >= state->waitFrame) {
            Run(*state, frame);
        } else {
            endOfFrame_.push_back(entry);
        }
    }
    --passDepth_;
    endPass_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!freed_) return;
    freed_ = false;
    // Erase first, destroy after: a frame's locals may start or stop routines as they go.
    std::vector<std::coroutine_handle<>> frames;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        if (!entry.state) {
            if (entry.top) frames.push_back(std::exchange(entry.top, {}));
            continue;
        }
        if (kept != i) {
            states_[kept] = states_[i];
            entries_[kept] = std::move(entries_[i]);
        }
        ++kept;
    }
    states_.resize(kept);
    entries_.resize(kept);
    for (std::coroutine_handle<> frame : frames) frame.destroy();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& entry) { return entry->state; }));
}

}  // namespace engine
