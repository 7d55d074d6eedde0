/*
 * Builds the tables of parameters, states and transitions that make up an animation controller,
 * through chained calls that return the controller or the transition just made. Names are turned
 * into indices at the moment of the call, by linear search, so states and parameters have to be
 * added before the transitions and conditions that mention them. Mistakes are logged, not thrown:
 * a duplicate leaves the first entry in place, and a bad name clears the transition's valid flag
 * while the chain goes on working.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// The four typed Add calls end here, and each value is stored as a float: an int is converted,
// true becomes 1 and false 0, and a trigger starts at 0.
AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type,
                                                     float value) {
    if (FindParameter(name) >= 0) {
        Log::Warn("animator controller: parameter '{}' is defined twice; the first is kept", name);
        return *this;
    }
    parameters_.push_back({std::move(name), type, value});
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter(std::move(name), ParameterType::Int, static_cast<float>(defaultValue));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), ParameterType::Float, defaultValue);
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), ParameterType::Trigger, 0.0f);
}

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop,
                                                 float speed) {
    if (FindState(name) >= 0) {
        Log::Warn("animator controller: state '{}' is defined twice; the first is kept", name);
        return *this;
    }
    // The floor keeps a zero or negative length out of the table, so dividing a time by it stays
    // defined; 0 becomes 0.0001.
    states_.push_back({std::move(name), std::max(length, 0.0001f), loop, speed, nullptr});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr motion,
                                                 float speed) {
    // A null clip still makes a state, one second long and not looping.
    const float length = motion ? motion->Length() : 1.0f;
    const bool loop = motion && motion->Wrap() == AnimationClip::WrapMode::Loop;
    AddState(name, length, loop, speed);
    // The other overload stores no clip, so the entry is looked up again by name to attach it; a
    // clip already there is not replaced.
    if (const int i = FindState(name); i >= 0 && !states_[i].motion)
        states_[i].motion = std::move(motion);
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    const int i = FindState(name);
    if (i < 0) {
        Log::Warn("animator controller: no state '{}' to start in", name);
    } else {
        defaultState_ = i;
    }
    return *this;
}

AnimatorController::Transition& AnimatorController::NewTransition(int from, std::string_view to) {
    // The transition keeps a pointer to this controller so that When can look up parameters, so
    // the controller has to outlive it and stay at the same address.
    transitions_.push_back(Transition(*this));
    Transition& t = transitions_.back();
    t.from = from;
    t.to = FindState(to);
    // A transition with an unknown target is still stored, so the caller gets a real reference to
    // chain on.
    if (t.to < 0) {
        Log::Warn("animator controller: a transition goes to unknown state '{}'", to);
        t.valid = false;
    }
    return t;
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string_view from,
                                                                  std::string_view to) {
    const int f = FindState(from);
    Transition& t = NewTransition(f, to);
    if (f < 0) {
        Log::Warn("animator controller: a transition leaves unknown state '{}'", from);
        t.valid = false;
    }
    return t;
}

AnimatorController::Transition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    // Here -1 stands for any state, but FindState also returns it for an unknown name;
    // AddTransition tells the two apart by clearing valid.
    return NewTransition(-1, to);
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::Transition& AnimatorController::Transition::When(std::string_view parameter,
                                                                     Test test, float threshold) {
    const int p = owner_->FindParameter(parameter);
    if (p < 0) {
        Log::Warn("animator controller: a transition tests unknown parameter '{}'", parameter);
        valid = false;
        return *this;
    }
    const ParameterType type = owner_->Parameters()[p].type;
    // Greater on a bool makes truthTest false and truthType true, and the mismatch invalidates the
    // transition.
    const bool truthTest = test == Test::IsTrue || test == Test::IsFalse;
    const bool truthType = type == ParameterType::Bool || type == ParameterType::Trigger;
    if (truthTest != truthType) {
        Log::Warn("animator controller: parameter '{}' cannot be tested that way", parameter);
        valid = false;
        return *this;
    }
    conditions.push_back({p, test, threshold});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::WhenTrigger(
    std::string_view trigger) {
    return When(trigger, Test::IsTrue);
}

AnimatorController::Transition& AnimatorController::Transition::AtExitTime(float normalizedTime) {
    hasExitTime = true;
    // Values above 1 are kept; -0.5 becomes 0.
    exitTime = std::max(normalizedTime, 0.0f);
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::CanTransitionToSelf(bool allowed) {
    toSelf = allowed;
    return *this;
}

}  // namespace engine
