#pragma once
// HookList: the components that receive one frame hook, in the order they became live.
// Removal leaves a hole that the next Compact closes, so a list can change while it is
// being walked: components added during a walk wait for the next one.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class HookList {
public:
    explicit HookList(int index) : index_(index) {}

    void Add(Component* c);
    void Remove(Component* c);
    void Compact();

    template <class F>
    void ForEach(F&& f) {
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = items_[i]) f(c);
        }
        Compact();
    }
    std::size_t Size() const { return items_.size() - holes_; }

private:
    int index_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace engine
