#pragma once
// ObjectRing<T>: a fixed number of effect objects of one kind (their root carries a T), used
// in turn: each spawn takes the next place, and reuses the object there, finished or not
// (the oldest one out), so a fight of any length makes no more than `capacity` of them and
// none once they are made. One per World and kind (an EngineSystem added on first use). It
// holds handles: an object destroyed with its scene or its carrier reads as gone, and its
// place is filled again by the next spawn that comes to it.
//
//   auto& ring = ObjectRing<ImpactMark>::Of(world, 96);
//   ImpactMark* mark = ring.Next();   // nullptr: this place is empty
//   if (!mark) mark = &ring.Put(Build(world));
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace framework {

template <class T>
class ObjectRing : public engine::EngineSystem {
public:
    explicit ObjectRing(std::size_t capacity) : places_(capacity ? capacity : 1) {}

    // The world's ring; `capacity` counts when the ring is made, on first use.
    static ObjectRing& Of(engine::World& world, std::size_t capacity) {
        if (ObjectRing* ring = world.System<ObjectRing>()) return *ring;
        return world.AddSystem<ObjectRing>(capacity);
    }

    // Moves to the next place: the object there, or nullptr when the place is empty.
    T* Next() {
        cursor_ = (cursor_ + 1) % places_.size();
        T* t = places_[cursor_].Get();
        if (t && (t->IsDestroying() || t->Object().IsDestroying())) return nullptr;
        return t;
    }
    // Fills the place Next left empty.
    T& Put(T& t) {
        places_[cursor_] = &t;
        return t;
    }
    std::size_t Capacity() const { return places_.size(); }

    void Shutdown(engine::World&) override { places_.assign(places_.size(), {}); }

private:
    std::vector<engine::Handle<T>> places_;
    std::size_t cursor_ = 0;
};

}  // namespace framework
