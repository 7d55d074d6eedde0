#pragma once
// TriggerTracker: turns "which colliders touch which trigger this step" into trigger
// events, for the PhysicsWorld. The exact rules:
//   - a pair is a trigger and another collider (solid or trigger) that touch, whose
//     layers the collision matrix lets meet, that are not an ignored pair, and of which
//     at least one moves: belongs to a rigid body or is a character controller (two
//     static colliders never raise events);
//   - OnTriggerEnter on the first step a pair touches; OnTriggerStay on every later step
//     it still touches; OnTriggerExit on the first step it no longer does, or at once
//     when either collider leaves the world (disabled, deactivated or destroyed);
//   - each event goes to every enabled component of both objects, each given the other
//     collider; a collider's events also go to its rigid body's object when that is
//     another object; an inactive object hears nothing, and an object being destroyed
//     hears no exit of a collider leaving the world (so a scene unload is quiet);
//   - in one step all exits are delivered first, then all enters, then all stays, each
//     group in the order the triggers were added to the world.
// Events that a callback makes stale (a collider deactivated by an earlier callback) are
// dropped; a callback that throws is logged and the others still run.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Collider;

class TriggerTracker {
public:
    enum class Event { Enter, Stay, Exit };

    // One step: Begin, then Touch for every touching pair, then End delivers the events.
    void Begin();
    void Touch(Collider& trigger, Collider& other);
    void End();
    // `collider` leaves the world: its pairs end now, with their exit events.
    void Forget(const Collider& collider);
    bool Touching(const Collider& a, const Collider& b) const;
    std::size_t PairCount() const { return current_.size(); }

private:
    struct Pair {
        const Collider* low;  // the pair's key: its two colliders by address
        const Collider* high;
        std::uint64_t order;  // when the pair was first seen this step, for delivery order
        Handle<Collider> trigger;
        Handle<Collider> other;
    };
    static bool KeyLess(const Pair& a, const Pair& b);
    void Deliver(const Pair& pair, Event event, bool leaving = false);
    static void Send(Collider& to, Collider& other, Event event, bool leaving);
    bool Contains(const Pair& pair) const;

    std::vector<Pair> current_;  // touching as of the last step, sorted by key
    std::vector<Pair> next_;
    std::vector<Pair> exits_, enters_, stays_;  // End's, kept so a step allocates nothing
    std::uint64_t touchCount_ = 0;
};

}  // namespace engine
