/*
 * Keeps handlers in a list searched by exact name. Add replaces a handler of the same name in
 * place and otherwise appends, so names stay unique and an index already handed out, such as one
 * held by a delayed call, still means the same name.
 */
#include "engine/core/MessageHandlers.h"

#include "engine/core/Assert.h"

namespace engine {

void MessageHandlers::Add(std::string name, Fn fn) {
    if (!DM_ASSERT(!name.empty(), "a message handler needs a name") ||
        !DM_ASSERT(fn, "message handler '{}' is empty", name)) {
        return;
    }
    for (auto& [existing, handler] : handlers_) {
        if (existing == name) {
            handler = std::move(fn);
            return;
        }
    }
    handlers_.emplace_back(std::move(name), std::move(fn));
}

const MessageHandlers::Fn* MessageHandlers::Find(std::string_view name) const {
    const int index = FindIndex(name);
    return index < 0 ? nullptr : &handlers_[Index(index)].second;
}

// Returns -1 for an unknown name, which callers must test before indexing.
int MessageHandlers::FindIndex(std::string_view name) const {
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
