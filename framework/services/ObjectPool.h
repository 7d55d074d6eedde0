#pragma once
// ObjectPool<T>: finished effect objects of one kind (their root carries a T), kept inactive
// for the next spawn, so a steady fight makes and destroys no objects. One per World and kind
// (an EngineSystem added on first use). It holds handles: a kept object destroyed with its
// scene simply reads as gone, and the next spawn makes a new one.
//
//   if (ImpactMark* mark = ObjectPool<ImpactMark>::Of(world).Take()) { /* set up, activate */ }
//   ObjectPool<ImpactMark>::Of(world).Give(*this);  // done: inactive until taken again
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace framework {

template <class T>
class ObjectPool : public engine::EngineSystem {
public:
    static ObjectPool& Of(engine::World& world) {
        if (ObjectPool* pool = world.System<ObjectPool>()) return *pool;
        return world.AddSystem<ObjectPool>();
    }

    // A kept one, still inactive, or nullptr when none is left.
    T* Take() {
        while (!kept_.empty()) {
            T* t = kept_.back().Get();
            kept_.pop_back();
            if (t && !t->IsDestroying() && !t->Object().IsDestroying()) return t;
        }
        return nullptr;
    }
    // Deactivates its object (a root again) and keeps it.
    void Give(T& t) {
        engine::SceneObject& object = t.Object();
        if (object.Parent()) object.SetParent(nullptr, true);
        object.SetActive(false);
        kept_.emplace_back(&t);
    }
    std::size_t Kept() const { return kept_.size(); }

    void Shutdown(engine::World&) override { kept_.clear(); }

private:
    std::vector<engine::Handle<T>> kept_;
};

}  // namespace framework
