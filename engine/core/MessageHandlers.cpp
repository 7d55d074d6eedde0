#include "engine/core/MessageHandlers.h"

namespace engine {

void MessageHandlers::Add(std::string name, Fn fn) {
    for (auto& [existing, handler] : handlers_) {
        if (existing == name) {
            handler = std::move(fn);
            return;
        }
    }
    handlers_.emplace_back(std::move(name), std::move(fn));
}

const MessageHandlers::Fn* MessageHandlers::Find(std::string_view name) const {
    for (const auto& [existing, handler] : handlers_) {
        if (existing == name) return &handler;
    }
    return nullptr;
}

}  // namespace engine
