#pragma once
// Component: behaviour attached to a SceneObject. The World calls its hooks in this order:
//   OnCreate     once, when the object is first active in the hierarchy (for a template,
//                after every component of the instance exists and has its fields set)
//   OnEnable     each time it becomes enabled on an active object
//   Start        once, before its first frame (the next start point of the frame loop)
//   FixedUpdate  every physics step       Update    every frame
//   LateUpdate   after all Updates        OnGui     the immediate-mode GUI pass
//   OnDisable    when disabled, deactivated or destroyed while enabled
//   OnDestroy    at the end of the frame it was destroyed in
// plus trigger hooks (from physics) and pointer hooks (from input) on its object's
// collider. Frame hooks run only after Start; a component that overrides none of them
// costs the frame nothing. Hooks must be public so the World can see which ones a class
// overrides. A hook that throws is logged with its object's path; the frame goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Lifetime.h"
#include "engine/core/MessageHandlers.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Clock;
class Collider;
class Random;
class SceneObject;
class Transform;
class World;
struct RoutineEntry;
struct PointerEvent;

class Component : public Lifetime {
public:
    enum HookBit : std::uint32_t {
        kFixedUpdate = 1u << 0,
        kUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kOnGui = 1u << 3,
    };
    static constexpr int kHookListCount = 4;

    ~Component() override;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const Clock& Time() const;
    Random& Rand() const;
    // Demangled class name, for log lines.
    std::string TypeName() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroying() const { return destroying_; }

    // --- timed routines ---
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // --- delayed calls (game time) ---
    template <class T>
    void Invoke(void (T::*method)(), double delay) {
        static_assert(std::is_base_of_v<Component, T>);
        ScheduleCall(static_cast<void (Component::*)()>(method), delay);
    }
    // Runs the no-argument handler registered under `name` (see On).
    void Invoke(std::string_view name, double delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name = {}) const;

    // --- named messages ---
    // Registers `method` as the handler of message `name`; it takes no argument, or a
    // float, int, std::string (by value or const reference) or SceneObject*.
    template <class T>
    void On(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        handlers_.Add(std::move(name), [self, method](const MessageArg&) {
            (self->*method)();
            return true;
        });
    }
    template <class T, class Arg>
    void On(std::string name, void (T::*method)(Arg)) {
        T* self = static_cast<T*>(this);
        handlers_.Add(std::move(name), [self, method](const MessageArg& arg) {
            // The argument as sent when it is of the handler's kind: no copy of a string.
            if (const auto* exact = std::get_if<std::decay_t<Arg>>(&arg)) {
                (self->*method)(*exact);
                return true;
            }
            std::decay_t<Arg> value{};
            if (!MessageHandlers::Convert<Arg>(arg, value)) return false;
            (self->*method)(value);
            return true;
        });
    }
    const MessageHandlers& Handlers() const { return handlers_; }

    // Which frame hooks class T overrides.
    template <class T>
    static constexpr std::uint32_t HookMaskOf() {
        std::uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGui), void (Component::*)()>) mask |= kOnGui;
        return mask;
    }

protected:
    Component() = default;

private:
    friend class World;
    friend class SceneObject;
    friend class RoutineScheduler;
    friend class HookList;

    void ScheduleCall(void (Component::*method)(), double delay);

    SceneObject* object_ = nullptr;
    std::uint32_t hookMask_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
    RoutineEntry* routines_ = nullptr;  // the first of its running routines
    int slots_[kHookListCount] = {-1, -1, -1, -1};
    std::uint32_t typeList_ = 0;  // the World's list of this component's own class
    std::uint64_t order_ = 0;     // lookup order: object creation, then place on the object
    MessageHandlers handlers_;
};

}  // namespace engine
