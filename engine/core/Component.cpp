/*
 * Forwards a component's requests to the World of its object: routines to Routines(), delayed
 * calls to Calls(), enable changes to ComponentEnabledChanged. The field object_ decides what is
 * allowed. While it is null, starting or scheduling fails an assertion, stopping does nothing and
 * queries answer false, but the plain accessors dereference it unchecked and must wait until the
 * component is attached.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->transform;
}
World& Component::GetWorld() const {
    return object_->GetWorld();
}
const Clock& Component::Time() const {
    return GetWorld().clock;
}
Random& Component::Rand() const {
    return GetWorld().random;
}

// typeid on a polymorphic object gives the most derived class. The demangled buffer comes from
// malloc, hence the std::free deleter; if demangling fails, the mangled name is returned instead.
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so code the World runs from here already sees the new state. With
    // no object, only the flag changes.
    if (object_) GetWorld().ComponentEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string_view(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    // The order matters: the second message calls object_->Path(), which is reached only once the
    // first check has passed.
    if (!DM_ASSERT(object_, "StartRoutine('{}') on a {} that is on no object", name, TypeName()) ||
        !DM_ASSERT(routine.Valid(), "{}: StartRoutine('{}') of an empty routine", object_->Path(),
                   name)) {
        return {};
    }
    if (!object_->ActiveInHierarchy() || destroying_) {
        Log::Warn("{}: routine '{}' not started: its object is inactive or destroyed",
                  object_->Path(), name);
        return {};
    }
    return GetWorld().Routines().Start(this, name, std::move(routine));
}

// Stopping and asking need no object: a component on none has no routines or calls.
void Component::StopRoutine(std::string_view name) {
    if (!object_) return;
    GetWorld().Routines().Stop(this, name);
}
void Component::StopRoutine(const RoutineHandle& handle) {
    if (!object_) return;
    GetWorld().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    if (!object_) return;
    GetWorld().Routines().StopAll(this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
    return object_ && GetWorld().Routines().IsRunning(this, name);
}

void Component::ScheduleCall(void (Component::*method)(), double delay) {
    if (!DM_ASSERT(object_, "Invoke on a {} that is on no object", TypeName())) return;
    GetWorld().Calls().Schedule(this, method, delay);
}

void Component::Invoke(std::string_view name, double delay) {
    if (!DM_ASSERT(object_, "Invoke('{}') on a {} that is on no object", name, TypeName())) return;
    // The name is resolved now and only its index is kept. If On registers the same name again
    // before the call is due, the handler is replaced at that index and the call runs the new one.
    const int handler = handlers_.FindIndex(name);
    if (handler < 0) {
        Log::Warn("{} on {}: no method '{}' to invoke", TypeName(), object_->Path(), name);
        return;
    }
    GetWorld().Calls().ScheduleHandler(this, handler, delay);
}

void Component::CancelInvoke() {
    if (!object_) return;
    GetWorld().Calls().CancelAll(this);
}
// Matches only calls made by handler name; those scheduled with a member pointer carry no name and
// need CancelInvoke().
void Component::CancelInvoke(std::string_view name) {
    if (!object_) return;
    GetWorld().Calls().Cancel(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return object_ && GetWorld().Calls().IsPending(this, name);
}

}  // namespace engine
