#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component* owner, std::string name, std::function<void()> call,
                            double delay) {
    if (!DM_ASSERT(owner, "delayed call '{}' with no owner", name)) return;
    if (!DM_ASSERT(!std::isnan(delay), "delayed call '{}' on {}: the delay is not a number", name,
                   owner->TypeName())) {
        delay = 0.0;
    }
    calls_.push_back(Call{Handle<Component>(owner), owner, std::move(name), std::move(call),
                          clock_.GameTime() + std::max(0.0, delay), clock_.FrameCount(), false});
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner && c.name == name) c.cancelled = true;
    }
}

void DelayedCalls::CancelAll(const Component* owner) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner) c.cancelled = true;
    }
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == owner && (name.empty() || c.name == name);
    });
}

void DelayedCalls::RunDue() {
    if (running_) return;
    running_ = true;
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index, not reference: a call may schedule more, which can move the vector.
        if (calls_[i].cancelled) continue;
        if (calls_[i].frame >= clock_.FrameCount() || clock_.GameTime() < calls_[i].due) continue;
        calls_[i].cancelled = true;
        Component* owner = calls_[i].owner.Get();
        if (!owner || owner->IsDestroying()) continue;
        std::function<void()> call = std::move(calls_[i].call);
        call();
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
    running_ = false;
}

}  // namespace engine
