#pragma once
// Handle<T>: a non-owning reference to a scene object or component that reads as empty
// once its target is freed (at the end of the frame it was destroyed in, including by a
// scene load or World::Shutdown). Hold one wherever a reference can outlive its target:
// component fields, routine locals across a wait. Re-check it after every wait.
//
// It is the target's slot Id: an index and a generation, 8 bytes, trivially copyable, and
// it never touches the target to answer; see SlotTable. A handle of one World never
// resolves in another, all of a world's handles read as empty once the world is gone,
// and one taken from a component not yet added to an object is empty. Handles compare
// by target, so every empty handle equals every other.
#include <cstddef>
#include <type_traits>

#include "engine/core/Lifetime.h"
#include "engine/core/SlotTable.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Lifetime*>(target)->SlotId() : Id{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : id_(other.id_) {}

    // The target, or nullptr once it has been freed.
    // A slot holds its target's address, which is also the address of every class between
    // Lifetime and the target's own class (the World checks this on attach), so T may be
    // incomplete here.
    T* Get() const { return static_cast<T*>(SlotTable::Resolve(id_)); }
    explicit operator bool() const { return SlotTable::Resolve(id_) != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { id_ = Id{}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Handle;
    using Id = SlotTable::Id;
    Id id_;
};

}  // namespace engine
