#include "engine/core/RoutineScheduler.h"

#include <algorithm>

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
        if (p.entry && !p.entry->stopped) return p.continuation;
        return std::noop_coroutine();
    }
    if (p.entry) p.entry->done = true;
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
    if (entry) {
        std::string owner = entry->owner ? entry->owner->Object().Path() : "?";
        Log::Error("routine '{}' on {} threw: {}; stopped", entry->name, owner, what);
        entry->stopped = true;
    } else {
        Log::Error("routine threw: {}", what);
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.entry = awaiting.promise().entry;
    child.continuation = awaiting;
    if (child.entry) child.entry->leaf = handle_;
    return handle_;
}

// --- the scheduler side ---------------------------------------------------------------

void RoutineScheduler::WaitForEndOfFrame(RoutineEntry* entry) {
    if (endPass_) entry->waitFrame += 1;
    endOfFrame_.push_back(entry);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->top) entry->top.destroy();
        entry->top = {};
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_shared<RoutineEntry>();
    entry->scheduler = this;
    entry->clock = &clock_;
    entry->owner = owner;
    entry->name = std::move(name);
    Routine::Handle h = routine.Release();
    h.promise().entry = entry.get();
    entry->top = h;
    entry->leaf = h;
    if (owner) ++owner->routineCount_;
    entries_.push_back(entry);
    RoutineHandle handle(entry);
    Run(*entry);
    return handle;
}

void RoutineScheduler::Run(RoutineEntry& entry) {
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    if (entry.done || entry.stopped) Free(entry);
}

void RoutineScheduler::Halt(RoutineEntry& entry) {
    if (entry.done || !entry.top) return;
    entry.stopped = true;
    if (!entry.running) Free(entry);
}

void RoutineScheduler::Free(RoutineEntry& entry) {
    if (!entry.top) return;
    entry.top.destroy();
    entry.top = {};
    entry.leaf = {};
    entry.wait = WaitKind::None;
    entry.done = true;
    if (entry.wait == WaitKind::EndOfFrame) std::erase(endOfFrame_, &entry);
    if (entry.owner) --entry.owner->routineCount_;
    freed_ = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(Component* owner, std::string_view name) {
    if (!owner || owner->routineCount_ == 0) return;
    ++passDepth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry* entry = entries_[i].get();
        if (entry->owner == owner && entry->name == name) Halt(*entry);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto entry = handle.Entry().lock()) Halt(*entry);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    ++passDepth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry* entry = entries_[i].get();
        if (entry->owner == owner) Halt(*entry);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == owner && e->name == name && e->top && !e->stopped;
    });
}

bool RoutineScheduler::Due(const RoutineEntry& entry) const {
    const std::int64_t frame = clock_.FrameCount();
    switch (entry.wait) {
        case WaitKind::NextFrame:
            return frame > entry.waitFrame;
        case WaitKind::GameSeconds:
            return frame > entry.waitFrame && clock_.GameTime() >= entry.until;
        case WaitKind::RealSeconds:
            return frame > entry.waitFrame && clock_.RealTime() >= entry.until;
        case WaitKind::Routine: {
            auto other = entry.waitingFor.lock();
            return !other || other->done || other->stopped;
        }
        default:
            return false;
    }
}

void RoutineScheduler::ResumeDue() {
    ++passDepth_;
    const std::size_t count = entries_.size();
    const std::int64_t frame = clock_.FrameCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are only erased by Compact, which never runs inside a pass. Only a
        // suspended, live routine has a wait, so the wait alone decides. Next-frame waits,
        // the most common, are decided here without a call.
        RoutineEntry* entry = entries_[i].get();
        const bool due =
            entry->wait == WaitKind::NextFrame ? frame > entry->waitFrame : Due(*entry);
        if (due) Run(*entry);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    endPass_ = true;
    ++passDepth_;
    const std::int64_t frame = clock_.FrameCount();
    // Waits begun during this pass land in endOfFrame_ afresh, for the next frame.
    std::vector<RoutineEntry*> waiting;
    waiting.swap(endOfFrame_);
    for (RoutineEntry* entry : waiting) {
        if (!entry->top || entry->stopped || entry->wait != WaitKind::EndOfFrame) continue;
        if (frame >= entry->waitFrame) {
            Run(*entry);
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
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return !e->top && !e->running; }),
                   entries_.end());
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->top; }));
}

}  // namespace engine
