#pragma once
// Animation: plays clips by name on its object (and the children the clips name), one at a
// time: playing a clip stops the one before. Advances on game time (frozen at time scale 0)
// unless set to unscaled time. Hooks: OnEnable (play the default clip automatically),
// LateUpdate (advance and pose, after the frame's Update hooks and routines, so a clip
// started this frame already moves).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
public:
    AnimationClipPtr clip;          // the default clip; playable under its own name
    bool playAutomatically = true;  // play `clip` each time the component is enabled
    bool unscaledTime = false;      // advance on real time, for menus over a paused game
    float speed = 1.0f;

    void OnEnable() override;
    void LateUpdate() override;

    // Adds a clip under its own name or under `name`; a clip of the same name is replaced.
    void AddClip(AnimationClipPtr added);
    void AddClip(AnimationClipPtr added, std::string name);
    // nullptr if there is none by that name.
    AnimationClipPtr GetClip(std::string_view name) const;

    // Plays from the start (restarting it if it plays). False, with a warning naming the
    // object, when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops where it is; the pose stays.
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // The named clip's length in seconds; 0 and a warning when there is none.
    float Length(std::string_view name) const;
    // Seconds played of the current clip (past its length for looping clips).
    float PlayingTime() const { return time_; }
    // The playing clip's name, or "".
    std::string_view PlayingName() const;

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        AnimationClip::Binding binding;
    };
    int Find(std::string_view name) const;
    void AddDefault();
    void Pose();

    std::vector<State> states_;
    int playing_ = -1;
    float time_ = 0.0f;
};

}  // namespace engine
