/*
 * Keeps delayed calls in one vector in scheduling order. Add stamps each with its due time and
 * current frame, the cancel methods only mark entries, and RunDue runs what is due and then erases
 * everything marked. Because erasing happens solely there, after the loop, callbacks may schedule
 * or cancel without shifting the indices being walked.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component* owner, Method method, double delay) {
    if (!DM_ASSERT(method, "a delayed call of no method")) return;
    Add(owner, method, -1, delay);
}

void DelayedCalls::ScheduleHandler(Component* owner, int handler, double delay) {
    Add(owner, nullptr, handler, delay);
}

void DelayedCalls::Add(Component* owner, Method method, int handler, double delay) {
    if (!DM_ASSERT(owner, "a delayed call with no owner")) return;
    if (!DM_ASSERT(!std::isnan(delay), "a delayed call on {}: the delay is not a number",
                   owner->TypeName())) {
        delay = 0.0;
    }
    // A negative delay counts as 0: at game time 10, a delay of 0.5 is due at 10.5 and one of -2
    // at 10.
    calls_.push_back(Call{Handle<Component>(owner), owner, method, handler,
                          clock_.GameTime() + std::max(0.0, delay), clock_.FrameCount(), false});
}

bool DelayedCalls::Named(const Call& call, std::string_view name) const {
    // Only asked for by the live owner itself, so its handler table is there to read.
    return call.handler >= 0 && call.ownerKey->Handlers().NameAt(call.handler) == name;
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_) {
        // The owner test must come first: Named reads through ownerKey, a raw pointer that may be
        // stale for entries of other owners.
        if (c.ownerKey == owner && Named(c, name)) c.cancelled = true;
    }
}

void DelayedCalls::CancelAll(const Component* owner) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner) c.cancelled = true;
    }
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == owner && (name.empty() || Named(c, name));
    });
}

void DelayedCalls::RunDue() {
    // A callback that re-enters RunDue returns here; a nested run would erase entries under the
    // outer loop.
    if (running_) return;
    running_ = true;
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index, not reference: a call may schedule more, which can move the vector.
        if (calls_[i].cancelled) continue;
        // A call scheduled in frame 7 is skipped while FrameCount is 7 and can first run in frame
        // 8.
        if (calls_[i].frame >= clock_.FrameCount() || clock_.GameTime() < calls_[i].due) continue;
        // Marked before it runs, so inside the callback IsPending no longer counts this call, and
        // the callback can schedule itself again as a new entry.
        calls_[i].cancelled = true;
        Component* owner = calls_[i].owner.Get();
        if (!owner || owner->IsDestroying()) continue;
        if (Method method = calls_[i].method) {
            (owner->*method)();
        } else {
            owner->Handlers().CallAt(calls_[i].handler, MessageArg{});
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    running_ = false;
}

}  // namespace engine
