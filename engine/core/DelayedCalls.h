#pragma once
// DelayedCalls: one-shot calls of a component's member after a delay in game time, run at
// the routines point of the frame. A call never runs on a destroyed owner, and no earlier
// than the next frame, even with a delay of 0.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Clock;
class Component;

class DelayedCalls {
public:
    explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

    void Schedule(Component* owner, std::string name, std::function<void()> call, double delay);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;
    void RunDue();
    std::size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        std::function<void()> call;
        double due;
        std::int64_t frame;
        bool cancelled;
    };
    const Clock& clock_;
    std::vector<Call> calls_;
    bool running_ = false;
};

}  // namespace engine
