/*
 * Turns a playing time into a pose in two steps: ClipTime folds the running time into the clip by
 * its wrap mode, and Sample evaluates each track there and writes the value to its target. Found
 * targets are cached in the caller's Binding, so one shared clip can drive several objects.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AnimationCurve& AnimationClip::Curve(std::string path, Property property) {
    for (Track& t : tracks_) {
        if (t.path == path && t.property == property) return t.curve;
    }
    // Adding a track may move the others in memory, so a reference returned earlier must not be
    // kept across it.
    tracks_.push_back({std::move(path), property, {}});
    return tracks_.back().curve;
}

float AnimationClip::Length() const {
    if (length_ >= 0.0f) return length_;
    float length = 0.0f;
    for (const Track& t : tracks_) length = std::max(length, t.curve.Duration());
    return length;
}

float AnimationClip::ClipTime(float time) const {
    const float length = Length();
    // Also keeps the fmod calls below from dividing by zero.
    if (length <= 0.0f) return 0.0f;
    switch (wrap_) {
        case WrapMode::Loop:
            return std::fmod(std::max(time, 0.0f), length);
        case WrapMode::PingPong: {
            // Folds over one trip there and back: with length 2, time 3 gives 4 - 3 = 1, and time
            // 5 wraps to 1.
            const float t = std::fmod(std::max(time, 0.0f), 2.0f * length);
            return t <= length ? t : 2.0f * length - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

void AnimationClip::Sample(SceneObject& root, float clipTime, Binding& binding) const {
    binding.targets.resize(tracks_.size());
    binding.warned.resize(tracks_.size(), false);
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& track = tracks_[i];
        SceneObject* target = binding.targets[i].Get();
        // An empty handle is looked up again at each sample, so a child that appears later starts
        // to move then.
        if (!target) {
            target = track.path.empty() ? &root : root.FindChild(track.path);
            binding.targets[i] = target;
        }
        if (!target) {
            if (!binding.warned[i]) {
                binding.warned[i] = true;
                Log::Warn("animation clip '{}' on {}: no child '{}'", name_, root.Path(),
                          track.path);
            }
            continue;
        }
        const glm::vec3 v = track.curve.Evaluate(clipTime);
        switch (track.property) {
            case Property::LocalPosition:
                target->transform.SetLocalPosition(v);
                break;
            case Property::LocalEulerAngles:
                target->transform.SetLocalEulerAngles(v);
                break;
            case Property::LocalScale:
                target->transform.SetLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
