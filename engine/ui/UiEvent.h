#pragma once
// UiEvent<Args...>: the handlers a widget calls (a button's click, a slider's new value).
// A handler bound to a component method is skipped once that component is gone, so a
// panel can bind its buttons to its controller without unbinding on destroy. Handlers run
// in the order added; one that throws is logged and the others still run.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Each Add returns an id for Remove.
    int Add(Handler handler) {
        entries_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    template <class T>
    int Add(T* target, void (T::*method)(Args...)) {
        Handle<T> handle(target);
        return Add([handle, method](Args... args) {
            if (T* t = handle.Get()) (t->*method)(args...);
        });
    }
    // A method with one bound argument, called with that value ("select mission 5").
    template <class T, class A, class V>
    requires(sizeof...(Args) == 0 &&
             std::is_convertible_v<V, std::decay_t<A>>) int Add(T* target, void (T::*method)(A),
                                                                V value) {
        Handle<T> handle(target);
        std::decay_t<A> bound = value;
        return Add([handle, method, bound]() {
            if (T* t = handle.Get()) (t->*method)(bound);
        });
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Calls every handler; those added or removed by a handler take effect next time.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            try {
                e.handler(args...);
            } catch (const std::exception& ex) {
                Log::Error("interface handler threw: {}", ex.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
