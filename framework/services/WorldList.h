#pragma once
// WorldList: the world's live components of one class T, one list per World (an
// EngineSystem, added on first use), for whoever walks them every frame or at every event
// instead of searching the world. T joins and leaves from its own hooks (its header says
// which) and keeps its place in the list, an int member listIndex_ (-1 while out of it),
// that it lets this class write: `friend class framework::WorldList<T>;`. Order is not
// kept: one leaving takes the last one's place.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"

namespace framework {

template <class T>
class WorldList : public engine::EngineSystem {
public:
    // The world's list, added on first use.
    static WorldList& Of(engine::World& world) {
        if (WorldList* list = world.System<WorldList>()) return *list;
        return world.AddSystem<WorldList>();
    }
    // The world's list, or nullptr when none ever joined.
    static WorldList* Find(const engine::World& world) { return world.System<WorldList>(); }

    std::span<T* const> All() const { return items_; }

    void Add(T& item) {
        if (item.listIndex_ >= 0) return;
        item.listIndex_ = static_cast<int>(items_.size());
        items_.push_back(&item);
    }

    void Remove(T& item) {
        const int i = item.listIndex_;
        if (i < 0 || i >= static_cast<int>(items_.size()) ||
            items_[static_cast<std::size_t>(i)] != &item)
            return;
        T* last = items_.back();
        items_[static_cast<std::size_t>(i)] = last;
        last->listIndex_ = i;
        items_.pop_back();
        item.listIndex_ = -1;
    }

    void Shutdown(engine::World&) override {
        for (T* item : items_) item->listIndex_ = -1;
        items_.clear();
    }

private:
    std::vector<T*> items_;
};

}  // namespace framework
