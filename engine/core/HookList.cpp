/*
 * Each component stores its own position in slots_, so Add can refuse duplicates and Remove can
 * blank an entry without searching.
 */
#include "engine/core/HookList.h"

#include "engine/core/Component.h"

namespace engine {

void HookList::Add(Component* c) {
    if (c->slots_[index_] >= 0) return;
    c->slots_[index_] = static_cast<int>(items_.size());
    items_.push_back(c);
}

void HookList::Remove(Component* c) {
    int slot = c->slots_[index_];
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    c->slots_[index_] = -1;
    ++holes_;
}

// Keeps the order: [A, null, C] becomes [A, C], and C's stored slot drops from 2 to 1.
void HookList::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->slots_[index_] = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

}  // namespace engine
