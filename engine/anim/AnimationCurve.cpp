/*
 * Keeps keyframes in time order so that Evaluate can find the segment around a time by binary
 * search and blend its two ends. Key also keeps the times unique, which the divisions by time
 * differences in Tangent and Evaluate depend on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

AnimationCurve& AnimationCurve::Key(float time, glm::vec3 value, Interpolation interpolation) {
    // A key at no time would break the sorted order every evaluation relies on.
    if (!DM_ASSERT(std::isfinite(time), "animation curve key at time {}", time)) return *this;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        *it = {time, value, interpolation};
    } else {
        keys_.insert(it, {time, value, interpolation});
    }
    return *this;
}

glm::vec3 AnimationCurve::Tangent(std::size_t i) const {
    // Flat at the ends, so a two-key smooth segment eases in and out.
    if (i == 0 || i + 1 >= keys_.size()) return glm::vec3(0.0f);
    // Slope across both neighbours, per second: keys at 0, 1 and 3 s with values 0, 2 and 6 give 6
    // / 3 = 2 at the middle one.
    return (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
}

glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return glm::vec3(0.0f);
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than time; the returns above rule out the first key and the end,
    // so i and i + 1 are both valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float h = b.time - a.time;
    const float s = (time - a.time) / h;
    switch (a.interpolation) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Linear:
            return a.value + (b.value - a.value) * s;
        case Interpolation::Smooth:
            break;
    }
    // Cubic Hermite with Catmull-Rom tangents.
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per second while s runs from 0 to 1, hence the factor h. With just two keys, 0
    // and 10, s = 0.25 gives about 1.56, behind the linear 2.5.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * Tangent(i) +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * h * Tangent(i + 1);
}

}  // namespace engine
