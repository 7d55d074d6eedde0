#pragma once
// AnimationClip: a named motion: curves that drive the local position, rotation (Euler
// degrees) or scale of an object or of its children named by path ("Blade", "Arm/Hand"),
// so a stab or a recoil shows on screen. Built in code, then shared read-only
// (AnimationClipPtr) by the Animation and Animator components that play it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneObject;

class AnimationClip;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationClip {
public:
    // What happens when playing runs past the end: Once stops (holding the last pose),
    // Loop starts over, PingPong runs back, ClampForever holds the last pose and keeps playing.
    enum class WrapMode { Once, Loop, PingPong, ClampForever };
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
    struct Track {
        std::string path;  // "" is the animated object itself
        Property property;
        AnimationCurve curve;
    };
    // The objects a player's tracks resolved to, kept between samples.
    struct Binding {
        std::vector<Handle<SceneObject>> targets;
        std::vector<bool> warned;
    };

    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once)
        : name_(std::move(name)), wrap_(wrap) {}

    // The curve of one property of one object, added on first use.
    AnimationCurve& Curve(std::string path, Property property);

    const std::string& Name() const { return name_; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode wrap) { wrap_ = wrap; }
    // Seconds: as set, or else the last key of every track.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    const std::vector<Track>& Tracks() const { return tracks_; }

    // The time within the clip after playing `time` seconds, by the wrap mode.
    float ClipTime(float time) const;
    // Poses `root` and its named children at `clipTime`. A path that names no child is
    // warned about once (naming the clip and the object) and skipped.
    void Sample(SceneObject& root, float clipTime, Binding& binding) const;

private:
    std::string name_;
    WrapMode wrap_;
    float length_ = -1.0f;
    std::vector<Track> tracks_;
};

}  // namespace engine
