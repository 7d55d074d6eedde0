/*
 * Runs a state machine whose definition is the shared, read-only controller, while parameter
 * values, current state and time live here. Each LateUpdate goes through Advance: bind, move the
 * time on, pick at most one transition, use up its triggers, enter its target and pose. Parameters
 * of every type share one float array, indexed as in the controller. Setters, getters and Play
 * call Bind first, so they work before the first frame.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

using Type = AnimatorController::ParameterType;
using Test = AnimatorController::Test;

void Animator::OnCreate() {
    Bind();
    Pose();
}

void Animator::LateUpdate() {
    const Clock& clock = Time();
    Advance(unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Animator::Bind() const {
    // Comparing pointers makes repeated calls cheap and lets a swapped controller reset the
    // parameters, state and time.
    if (bound_ == controller) return;
    bound_ = controller;
    values_.clear();
    bindings_.clear();
    state_ = -1;
    time_ = 0.0f;
    if (!bound_) return;
    for (const auto& p : bound_->Parameters()) values_.push_back(p.defaultValue);
    state_ = bound_->DefaultState();
    for (const auto& t : bound_->Transitions()) {
        if (t.valid && t.conditions.empty() && !t.hasExitTime) {
            Log::Warn(
                "Animator on {}: a transition to '{}' has no condition and no exit time; it "
                "never fires",
                Object().Path(), bound_->States()[t.to].name);
        }
    }
}

void Animator::Rebind() {
    // Bind returns early while bound_ equals controller, so it is dropped to bind the same
    // controller again.
    bound_.reset();
    Bind();
    Pose();
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    // Stored in seconds: 0.5 into a 2 s state gives 1 s.
    time_ = normalizedTime * bound_->States()[state].length;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // A time that is not finite would stay in time_, since each advance adds to it.
    if (!DM_ASSERT(std::isfinite(normalizedTime), "Animator on {}: Play('{}', {}) at no time",
                   Object().Path(), state, normalizedTime)) {
        normalizedTime = 0.0f;
    }
    Bind();
    const int i = bound_ ? bound_->FindState(state) : -1;
    if (i < 0) {
        Log::Warn("Animator on {}: no state '{}' to play", Object().Path(), state);
        return;
    }
    Enter(i, normalizedTime);
    Pose();
}

int Animator::Parameter(std::string_view name, Type type) const {
    Bind();
    const int i = bound_ ? bound_->FindParameter(name) : -1;
    const bool fits = i >= 0 && bound_->Parameters()[i].type == type;
    // One entry per name covers both cases, so a name first reported as absent is not reported
    // again as the wrong type.
    if (!fits && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warn("Animator on {}: {} parameter '{}'", Object().Path(),
                  i < 0 ? "no" : "wrong type of", name);
    }
    return fits ? i : -1;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, Type::Int); i >= 0) values_[i] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, Type::Int);
    return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, Type::Float); i >= 0) values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, Type::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, Type::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, Type::Bool);
    return i >= 0 && values_[i] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, Type::Trigger); i >= 0) values_[i] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, Type::Trigger); i >= 0) values_[i] = 0.0f;
}

std::string_view Animator::CurrentStateName() const {
    Bind();
    return state_ >= 0 ? std::string_view(bound_->States()[state_].name) : std::string_view();
}

float Animator::NormalizedTime() const {
    Bind();
    return state_ >= 0 ? time_ / bound_->States()[state_].length : 0.0f;
}

float Animator::CurrentStateLength() const {
    Bind();
    if (state_ < 0) return 0.0f;
    const auto& s = bound_->States()[state_];
    // A 1 s state at speed 2 takes 0.5 s, and speed -2 gives the same; the component's own speed
    // is left out.
    return s.speed != 0.0f ? s.length / std::abs(s.speed) : s.length;
}

float Animator::StateLength(std::string_view name) const {
    Bind();
    const int i = bound_ ? bound_->FindState(name) : -1;
    if (i < 0) {
        Log::Warn("Animator on {}: no state '{}'", Object().Path(), name);
        return 0.0f;
    }
    const auto& s = bound_->States()[i];
    return s.speed != 0.0f ? s.length / std::abs(s.speed) : s.length;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const float v = values_[c.parameter];
    const bool isInt = bound_->Parameters()[c.parameter].type == Type::Int;
    // An Int threshold is rounded to match whole-number values, so 2.4 compares as 2.
    const float threshold = isInt ? std::round(c.threshold) : c.threshold;
    switch (c.test) {
        case Test::Equals:
            return v == threshold;
        case Test::NotEqual:
            return v != threshold;
        case Test::Greater:
            return v > threshold;
        case Test::Less:
            return v < threshold;
        case Test::IsTrue:
            return v != 0.0f;
        case Test::IsFalse:
            return v == 0.0f;
    }
    return false;
}

// Both times are normalised. Without looping, the exit stays reached while time runs forward, so
// conditions may come true later; a looping state passes just in the step that crosses it. With
// exit time 0.75, going from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0 and passes,
// but 1.8 to 1.9 compares 1 with 1 and waits for the next pass.
bool Animator::ExitReached(const AnimatorController::Transition& t, float before,
                           float after) const {
    if (!t.hasExitTime) return true;
    if (!bound_->States()[state_].loop) return after >= t.exitTime;
    // Looping: each pass that crosses the exit time, whole passes included.
    return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

void Animator::Advance(float dt) {
    Bind();
    if (state_ < 0) return;
    const auto& states = bound_->States();
    const float before = NormalizedTime();
    time_ += dt * speed * states[state_].speed;
    const float after = NormalizedTime();

    // Any-state transitions first, then the current state's, each in the order added.
    const AnimatorController::Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const auto& t : bound_->Transitions()) {
            if (!t.valid || (t.conditions.empty() && !t.hasExitTime)) continue;
            // Pass 0 considers transitions from any state (from is -1), leaving out those back
            // into the current state unless toSelf is set; pass 1 considers those from the current
            // state.
            if (pass == 0 ? (t.from != -1 || (t.to == state_ && !t.toSelf)) : t.from != state_) {
                continue;
            }
            if (!ExitReached(t, before, after)) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const auto& c) { return Holds(c); })) {
                continue;
            }
            taken = &t;
            break;
        }
    }
    if (taken) {
        // Triggers tested by the taken transition are cleared; others stay set for a later frame.
        for (const auto& c : taken->conditions) {
            if (bound_->Parameters()[c.parameter].type == Type::Trigger)
                values_[c.parameter] = 0.0f;
        }
        // Time left over from the old state is dropped, and the pose below is already taken from
        // the new one.
        Enter(taken->to, 0.0f);
    }
    Pose();
}

void Animator::Pose() {
    if (!bound_ || state_ < 0) return;
    const auto& s = bound_->States()[state_];
    if (!s.motion) return;
    // One binding per state, since cached targets are matched by index to the tracks of that
    // state's clip.
    bindings_.resize(bound_->States().size());
    const float length = s.motion->Length();
    // Wraps by the clip's own length and the state's loop flag, not the clip's wrap mode; the
    // length check keeps fmod from dividing by zero. Without looping the end holds: 1.3 s into a 1
    // s clip samples 1.0.
    const float t = s.loop && length > 0.0f ? std::fmod(time_, length) : std::min(time_, length);
    s.motion->Sample(Object(), t, bindings_[state_]);
}

}  // namespace engine
