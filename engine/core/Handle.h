#pragma once
// Handle<T>: a non-owning reference to a scene object or component that reads as empty
// once its target is freed (at the end of the frame it was destroyed in). Hold one
// wherever a reference can outlive its target: component fields, routine locals across
// a wait. Re-check it after every wait.
#include <memory>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : alive_(target ? target->Token() : std::weak_ptr<void>()), ptr_(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    // The target, or nullptr once it has been freed.
    T* Get() const { return ptr_ && !alive_.expired() ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::weak_ptr<void> alive_;
    T* ptr_ = nullptr;
};

}  // namespace engine
