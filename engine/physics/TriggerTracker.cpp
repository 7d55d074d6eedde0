#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

bool TriggerTracker::KeyLess(const Pair& a, const Pair& b) {
    if (a.low != b.low) return std::less<const Collider*>()(a.low, b.low);
    return std::less<const Collider*>()(a.high, b.high);
}

bool TriggerTracker::Contains(const Pair& pair) const {
    auto it = std::lower_bound(current_.begin(), current_.end(), pair, KeyLess);
    return it != current_.end() && it->low == pair.low && it->high == pair.high;
}

bool TriggerTracker::Touching(const Collider& a, const Collider& b) const {
    const Collider* low = &a;
    const Collider* high = &b;
    if (std::less<const Collider*>()(high, low)) std::swap(low, high);
    return Contains(Pair{low, high, 0, {}, {}});
}

void TriggerTracker::Begin() {
    next_.clear();
    touchCount_ = 0;
}

void TriggerTracker::Touch(Collider& trigger, Collider& other) {
    const Collider* a = &trigger;
    const Collider* b = &other;
    if (std::less<const Collider*>()(b, a)) std::swap(a, b);
    next_.push_back({a, b, touchCount_++, Handle<Collider>(&trigger), Handle<Collider>(&other)});
}

void TriggerTracker::End() {
    // Two triggers that touch are found from both sides: keep the first sighting. Orders
    // are unique, so plain sorts give what stable ones would, without their buffers.
    std::sort(next_.begin(), next_.end(), [](const Pair& a, const Pair& b) {
        return KeyLess(a, b) || (!KeyLess(b, a) && a.order < b.order);
    });
    next_.erase(std::unique(next_.begin(), next_.end(),
                            [](const Pair& a, const Pair& b) {
                                return a.low == b.low && a.high == b.high;
                            }),
                next_.end());

    // The step's lists are kept between steps; taken out while delivering, so a callback
    // that ends a step of its own cannot write into them.
    std::vector<Pair> exits = std::move(exits_), enters = std::move(enters_),
                      stays = std::move(stays_);
    exits.clear();
    enters.clear();
    stays.clear();
    std::set_difference(current_.begin(), current_.end(), next_.begin(), next_.end(),
                        std::back_inserter(exits), KeyLess);
    std::set_difference(next_.begin(), next_.end(), current_.begin(), current_.end(),
                        std::back_inserter(enters), KeyLess);
    std::set_intersection(next_.begin(), next_.end(), current_.begin(), current_.end(),
                          std::back_inserter(stays), KeyLess);
    // set_intersection copies from the first range: the new sighting, with this step's order.
    current_.swap(next_);
    next_.clear();

    auto byOrder = [](const Pair& a, const Pair& b) { return a.order < b.order; };
    std::sort(exits.begin(), exits.end(), byOrder);
    std::sort(enters.begin(), enters.end(), byOrder);
    std::sort(stays.begin(), stays.end(), byOrder);

    for (const Pair& p : exits) Deliver(p, Event::Exit);
    for (const Pair& p : enters) Deliver(p, Event::Enter);
    for (const Pair& p : stays) Deliver(p, Event::Stay);
    exits_ = std::move(exits);
    enters_ = std::move(enters);
    stays_ = std::move(stays);
}

void TriggerTracker::Forget(const Collider& collider) {
    std::vector<Pair> ended;
    std::erase_if(current_, [&](const Pair& p) {
        if (p.low != &collider && p.high != &collider) return false;
        ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended) Deliver(p, Event::Exit, true);
}

void TriggerTracker::Deliver(const Pair& pair, Event event, bool leaving) {
    // A callback may take a collider out of the world (its pairs leave current_): an
    // enter or stay still to come for that pair is stale then.
    for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? pair.trigger : pair.other).Get();
        Collider* other = (side == 0 ? pair.other : pair.trigger).Get();
        if (!self || !other) return;
        if (event != Event::Exit && !Contains(pair)) return;
        Send(*self, *other, event, leaving);
    }
}

void TriggerTracker::Send(Collider& to, Collider& other, Event event, bool leaving) {
    std::array<SceneObject*, 2> objects{&to.Object(), nullptr};
    if (RigidBody* body = to.AttachedRigidBody(); body && &body->Object() != &to.Object())
        objects[1] = &body->Object();

    Handle<Collider> otherHandle(&other);
    for (SceneObject* object : objects) {
        if (!object) continue;
        // An object being destroyed hears the step's events until the end of its frame,
        // but not the exits of colliders leaving the world (that is a scene tearing down).
        if (!object->ActiveInHierarchy() || (leaving && object->IsDestroying())) continue;
        // Handles: a callback may add or destroy components of this object. A few
        // components fit in place; more take a list.
        constexpr std::size_t kInPlace = 16;
        const std::size_t count = object->Components().size();
        std::array<Handle<Component>, kInPlace> inPlace;
        std::vector<Handle<Component>> many;
        if (count > kInPlace) many.resize(count);
        Handle<Component>* receivers = count > kInPlace ? many.data() : inPlace.data();
        for (std::size_t i = 0; i < count; ++i) receivers[i] = object->Components()[i].get();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = receivers[i].Get();
            Collider* o = otherHandle.Get();
            if (!o) return;
            if (!c || !c->IsActiveAndEnabled()) continue;
            const char* hook = event == Event::Enter  ? "OnTriggerEnter"
                               : event == Event::Stay ? "OnTriggerStay"
                                                      : "OnTriggerExit";
            try {
                switch (event) {
                    case Event::Enter:
                        c->OnTriggerEnter(*o);
                        break;
                    case Event::Stay:
                        c->OnTriggerStay(*o);
                        break;
                    case Event::Exit:
                        c->OnTriggerExit(*o);
                        break;
                }
            } catch (const std::exception& e) {
                Log::Error("{} on {}: {} threw: {}", c->TypeName(), c->Object().Path(), hook,
                           e.what());
            } catch (...) {
                Log::Error("{} on {}: {} threw", c->TypeName(), c->Object().Path(), hook);
            }
        }
    }
}

}  // namespace engine
