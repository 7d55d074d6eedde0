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
    RoutineState* state = p.state;
    if (p.continuation) {
        // Nested: hand control back to the awaiting routine, unless the whole routine
        // was stopped meanwhile; the scheduler then frees it when control returns.
        if (state && !state->over) {
            state->leaf = p.continuation;
            return p.continuation;
        }
        return std::noop_coroutine();
    }
    if (state && !state->over) state->entry->scheduler->Finish(*state->entry);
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
    if (state && !state->over) {
        RoutineEntry& entry = *state->entry;
        std::string owner = entry.owner ? entry.owner->Object().Path() : "?";
        Log::Error("routine '{}' on {} threw: {}; stopped", entry.name, owner, what);
        entry.scheduler->Finish(entry);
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

RoutineScheduler::~RoutineScheduler() {
    ++passDepth_;  // frames' locals may start or stop routines as they go
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.state) Finish(entry);
        if (entry.top) std::exchange(entry.top, {}).destroy();
    }
}

void RoutineScheduler::Link(RoutineEntry& entry) {
    if (!entry.owner) return;
    entry.previousOfOwner = nullptr;
    entry.nextOfOwner = entry.owner->routines_;
    if (entry.nextOfOwner) entry.nextOfOwner->previousOfOwner = &entry;
    entry.owner->routines_ = &entry;
}

void RoutineScheduler::Unlink(RoutineEntry& entry) {
    if (!entry.owner) return;
    if (entry.previousOfOwner) {
        entry.previousOfOwner->nextOfOwner = entry.nextOfOwner;
    } else {
        entry.owner->routines_ = entry.nextOfOwner;
    }
    if (entry.nextOfOwner) entry.nextOfOwner->previousOfOwner = entry.previousOfOwner;
    entry.previousOfOwner = entry.nextOfOwner = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, std::string_view name, Routine routine) {
    if (!routine.Valid()) return {};
    RoutineEntry* entry;
    if (!spare_.empty()) {
        entry = spare_.back();
        spare_.pop_back();
    } else {
        entry = records_.emplace_back(std::make_unique<RoutineEntry>()).get();
    }
    entry->scheduler = this;
    entry->owner = owner;
    entry->name.assign(name);
    Routine::Handle h = routine.Release();
    RoutineState& state = h.promise().own;
    h.promise().state = &state;
    state.clock = &clock_;
    state.entry = entry;
    state.leaf = h;
    entry->state = &state;
    entry->top = h;
    entry->slot = slots_.Take(entry);
    Link(*entry);
    ++live_;

    const std::int64_t frame = clock_.FrameCount();
    if (frame != markFrame_) {
        markFrame_ = frame;
        mark_ = states_.size();
    }
    entry->index = states_.size();
    states_.push_back(&state);
    entries_.push_back(entry);
    RoutineHandle handle(entry->slot);
    ++passDepth_;
    h.resume();
    Leave();
    return handle;
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    if (!entry.state) return;
    RoutineState& state = *entry.state;
    state.wait = WaitKind::None;
    state.over = true;
    entry.state = nullptr;
    slots_.Free(entry.slot);
    Unlink(entry);
    --live_;
    holes_ = true;
    // A run or pass may still be inside the frame: it goes when that ends.
    if (passDepth_ > 0) {
        ended_.push_back(&entry);
    } else {
        DestroyFrame(entry);
    }
}

void RoutineScheduler::DestroyFrame(RoutineEntry& entry) {
    if (!entry.top) return;
    states_[entry.index] = &dead_;
    // Its locals may start or stop routines: nothing here is held across the call.
    std::exchange(entry.top, {}).destroy();
}

void RoutineScheduler::Leave() {
    if (--passDepth_ > 0) return;
    while (!ended_.empty()) {
        RoutineEntry* entry = ended_.back();
        ended_.pop_back();
        DestroyFrame(*entry);
    }
}

template <class Match>
void RoutineScheduler::HaltOwned(Component* owner, Match match) {
    if (!owner || !owner->routines_) return;
    ++passDepth_;
    for (RoutineEntry* entry = owner->routines_; entry;) {
        RoutineEntry* next = entry->nextOfOwner;
        if (match(*entry)) Finish(*entry);
        entry = next;
    }
    Leave();
}

void RoutineScheduler::Stop(Component* owner, std::string_view name) {
    HaltOwned(owner, [name](const RoutineEntry& entry) { return entry.name == name; });
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto* entry = static_cast<RoutineEntry*>(SlotTable::Resolve(handle.Slot()));
    if (!entry) return;
    if (!DM_ASSERT(entry->scheduler == this, "routine '{}' stopped through another world",
                   entry->name)) {
        return;
    }
    Finish(*entry);
}

void RoutineScheduler::StopAll(Component* owner) {
    HaltOwned(owner, [](const RoutineEntry&) { return true; });
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    if (!owner) return false;
    for (const RoutineEntry* entry = owner->routines_; entry; entry = entry->nextOfOwner) {
        if (entry->name == name) return true;
    }
    return false;
}

bool RoutineScheduler::Due(const RoutineState& state) const {
    switch (state.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return clock_.GameTime() >= state.until;
        case WaitKind::RealSeconds:
            return clock_.RealTime() >= state.until;
        case WaitKind::Routine:
            return SlotTable::Resolve(state.waitingFor) == nullptr;
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

namespace {
constexpr std::size_t kPrefetchAhead = 8;
}  // namespace

void RoutineScheduler::ResumeDue() {
    ++passDepth_;
    // Routines started this frame (they ran to their first wait already) wait for the
    // next one; so do routines started during the pass, past `count`. Only a suspended,
    // live routine has a wait, so the wait alone decides; next-frame waits, the most
    // common, are decided here without a call.
    const std::size_t count = markFrame_ == clock_.FrameCount() ? mark_ : states_.size();
    auto resume = [this](RoutineState* state) {
        const WaitKind wait = state->wait;
        if (wait == WaitKind::NextFrame || (wait != WaitKind::None && Due(*state))) {
            state->leaf.resume();
        }
    };
    // A pass walks thousands of frames spread over more than a core's cache: it asks for
    // the state a few routines ahead, so the line is there when its turn comes. The
    // vector is read afresh each time, as a resume may start a routine and move it.
    std::size_t i = 0;
    for (; i + kPrefetchAhead < count; ++i) {
        __builtin_prefetch(states_[i + kPrefetchAhead]);
        resume(states_[i]);
    }
    for (; i < count; ++i) resume(states_[i]);
    Leave();
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    ++passDepth_;
    // Waits begun during this pass land in endOfFrame_ afresh, for the next frame. A
    // record stays out of reuse until Compact, so a stopped one here reads as stopped.
    endOfFrameRunning_.swap(endOfFrame_);
    for (RoutineEntry* entry : endOfFrameRunning_) {
        RoutineState* state = entry->state;
        if (state && state->wait == WaitKind::EndOfFrame) state->leaf.resume();
    }
    endOfFrameRunning_.clear();
    Leave();
    Compact();
}

void RoutineScheduler::Compact() {
    if (!holes_ || passDepth_ > 0) return;
    holes_ = false;
    std::erase_if(endOfFrame_, [](const RoutineEntry* e) { return !e->state; });
    const bool marked = markFrame_ == clock_.FrameCount();
    std::size_t kept = 0, keptBeforeMark = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry* entry = entries_[i];
        if (!entry->state && !entry->top) {
            entry->owner = nullptr;
            entry->name.clear();
            spare_.push_back(entry);
            continue;
        }
        if (marked && i < mark_) ++keptBeforeMark;
        states_[kept] = states_[i];
        entries_[kept] = entry;
        entry->index = kept;
        ++kept;
    }
    states_.resize(kept);
    entries_.resize(kept);
    if (marked) mark_ = keptBeforeMark;
}

}  // namespace engine
