#pragma once
// AnimationCurve: a vector value over time (a position in metres, Euler angles in degrees,
// a scale) given by keyframes. Each key says how the segment that starts at it is
// interpolated: Linear, Smooth (a cubic through the neighbouring keys that eases in and out
// at the first and last key) or Step (holds until the next key). Before the first key and
// after the last the value holds. Times in seconds.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class AnimationCurve {
public:
    enum class Interpolation { Linear, Smooth, Step };
    struct Keyframe {
        float time;
        glm::vec3 value;
        Interpolation interpolation;
    };

    // Keys stay sorted by time; a key at the time of another replaces it.
    AnimationCurve& Key(float time, glm::vec3 value,
                        Interpolation interpolation = Interpolation::Linear);
    glm::vec3 Evaluate(float time) const;
    // The last key's time.
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    bool Empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& Keys() const { return keys_; }

private:
    glm::vec3 Tangent(std::size_t i) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
