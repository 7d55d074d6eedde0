#pragma once
// Animator: runs an AnimatorController on its object: holds the parameter values, the
// current state and the time in it, takes transitions as their conditions hold, and poses
// the object with the state's clip if it has one. Advances on game time (frozen at time
// scale 0) unless set to unscaled time. Hooks: OnCreate (enter the initial state),
// LateUpdate (advance, take at most one transition, pose), after the frame's Update hooks
// and routines, so a trigger set this frame is taken this frame.
//
// A parameter name the controller lacks, or a call of the wrong type, is warned about once
// (naming the object) and otherwise ignored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    bool unscaledTime = false;  // advance on real time, for menus over a paused game

    void OnCreate() override;
    void LateUpdate() override;

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition uses it up or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Back to the initial state: the default state at its start, parameters at their
    // defaults, triggers cleared.
    void Rebind();
    // Jumps straight to a state, at a normalised time.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    // "" without a controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const {
        return !name.empty() && CurrentStateName() == name;
    }
    // Time in the current state over its length: 0.5 halfway through the first pass; in a
    // looping state the whole part counts the passes done.
    float NormalizedTime() const;
    // Seconds of one pass of the current state at its speed; 0 without a state.
    float CurrentStateLength() const;
    // Seconds of one pass of the named state; 0 and a warning if there is none.
    float StateLength(std::string_view name) const;

private:
    void Bind() const;
    void Enter(int state, float normalizedTime);
    int Parameter(std::string_view name, AnimatorController::ParameterType type) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    bool ExitReached(const AnimatorController::Transition& t, float before, float after) const;
    void Advance(float dt);
    void Pose();

    // Mutable: a query before the first frame binds the controller.
    mutable std::shared_ptr<const AnimatorController> bound_;
    mutable std::vector<float> values_;  // ints, bools and triggers as whole numbers
    mutable int state_ = -1;
    mutable float time_ = 0.0f;  // seconds into the state, at state speed
    mutable std::vector<std::string> warned_;
    mutable std::vector<AnimationClip::Binding> bindings_;  // per state
};

}  // namespace engine
