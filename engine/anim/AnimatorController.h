#pragma once
// AnimatorController: the description an Animator runs: parameters (int, float, bool,
// trigger), states with a length (and optionally a clip that poses the object), and
// transitions between them on parameter conditions, triggers or the state's normalised
// time. Built in code, then shared read-only by every Animator that uses it:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddInt("AnimState").AddTrigger("Attack");
//   c->AddState("Idle", 1.0f).AddState("Shoot", 0.4f, false);
//   c->AddAnyStateTransition("Shoot").WhenTrigger("Attack");
//   c->AddTransition("Shoot", "Idle").AtExitTime(1.0f);
//
// The first state added is the initial one unless SetDefaultState says otherwise. A
// transition naming an unknown state or parameter is warned about and never fires.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    enum class ParameterType { Int, Float, Bool, Trigger };
    // IsTrue/IsFalse test bools and triggers; the others ints and floats.
    enum class Test { Equals, NotEqual, Greater, Less, IsTrue, IsFalse };

    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue;
    };
    struct State {
        std::string name;
        float length;  // seconds of one pass at speed 1
        bool loop;
        float speed;
        AnimationClipPtr motion;  // poses the object while in the state; may be empty
    };
    struct Condition {
        int parameter;
        Test test;
        float threshold;
    };

    class Transition {
    public:
        // Every condition must hold for the transition to fire.
        Transition& When(std::string_view parameter, Test test, float threshold = 0.0f);
        // Fires on the trigger, and uses it up.
        Transition& WhenTrigger(std::string_view trigger);
        // Waits until the state's normalised time reaches `normalizedTime` (in a looping
        // state: each time a pass crosses it).
        Transition& AtExitTime(float normalizedTime);
        // An any-state transition into the state it would leave fires only if allowed.
        Transition& CanTransitionToSelf(bool allowed);

        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool toSelf = false;
        bool valid = true;

    private:
        friend class AnimatorController;
        explicit Transition(const AnimatorController& owner) : owner_(&owner) {}
        const AnimatorController* owner_;
    };

    AnimatorController() = default;
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddState(std::string name, float length, bool loop = true,
                                 float speed = 1.0f);
    // Length and looping from the clip.
    AnimatorController& AddState(std::string name, AnimationClipPtr motion, float speed = 1.0f);
    AnimatorController& SetDefaultState(std::string_view name);
    Transition& AddTransition(std::string_view from, std::string_view to);
    Transition& AddAnyStateTransition(std::string_view to);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const std::vector<State>& States() const { return states_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    // In the order added; any-state transitions are tried first when an Animator steps.
    const std::deque<Transition>& Transitions() const { return transitions_; }
    int DefaultState() const { return states_.empty() ? -1 : defaultState_; }

private:
    AnimatorController& AddParameter(std::string name, ParameterType type, float value);
    Transition& NewTransition(int from, std::string_view to);

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::deque<Transition> transitions_;  // a deque: builders hold references while adding
    int defaultState_ = 0;
};

}  // namespace engine
