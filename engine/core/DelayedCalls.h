#pragma once
// DelayedCalls: one-shot calls of a component's member after a delay in game time, run at
// the routines point of the frame in the order they were scheduled. A call never runs on
// a destroyed owner, and no earlier than the next frame, even with a delay of 0. A call
// is a member pointer or the index of one of the owner's named handlers, kept in one
// reused list, so scheduling and running calls allocates nothing in steady play.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Clock;
class Component;

class DelayedCalls {
public:
    using Method = void (Component::*)();

    explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

    // Calls owner->*method after `delay` game seconds.
    void Schedule(Component* owner, Method method, double delay);
    // Calls the owner's named handler number `handler` (see MessageHandlers) with no
    // argument after `delay` game seconds; Cancel and IsPending know it by that name.
    void ScheduleHandler(Component* owner, int handler, double delay);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    // Any call of the owner when `name` is empty, else one of its handler by that name.
    bool IsPending(const Component* owner, std::string_view name) const;
    void RunDue();
    std::size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Handle<Component> owner;
        const Component* ownerKey;
        Method method;  // null for a handler call
        int handler;    // -1 for a member call
        double due;
        std::int64_t frame;
        bool cancelled;
    };
    void Add(Component* owner, Method method, int handler, double delay);
    bool Named(const Call& call, std::string_view name) const;

    const Clock& clock_;
    std::vector<Call> calls_;
    bool running_ = false;
};

}  // namespace engine
