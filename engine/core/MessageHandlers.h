#pragma once
// MessageHandlers: one component's table of named handlers, used by named messages and by
// delayed calls by name. Arguments of the wrong kind are converted where that is lossless
// in meaning (int to float and back), otherwise the call is skipped with a warning.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Message.h"

namespace engine {

class MessageHandlers {
public:
    // False when the argument could not be passed to the handler.
    using Fn = std::function<bool(const MessageArg&)>;

    // A handler added under a name already taken replaces it in its place, so a handler's
    // index never changes.
    void Add(std::string name, Fn fn);
    const Fn* Find(std::string_view name) const;
    int FindIndex(std::string_view name) const;
    std::string_view NameAt(int index) const { return handlers_[Index(index)].first; }
    bool CallAt(int index, const MessageArg& arg) const {
        return handlers_[Index(index)].second(arg);
    }
    bool Empty() const { return handlers_.empty(); }

    template <class Arg>
    static bool Convert(const MessageArg& in, std::decay_t<Arg>& out) {
        using A = std::decay_t<Arg>;
        if (auto* exact = std::get_if<A>(&in)) {
            out = *exact;
            return true;
        }
        if constexpr (std::is_same_v<A, float>) {
            if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
        } else if constexpr (std::is_same_v<A, int>) {
            if (auto* f = std::get_if<float>(&in)) return out = static_cast<int>(*f), true;
        }
        return false;
    }

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    std::vector<std::pair<std::string, Fn>> handlers_;
};

}  // namespace engine
