#include "engine/render/SkyMaterial.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

// The sky shader computes the same curve per pixel.
glm::vec4 SkyMaterial::ColorToward(float up) const {
    if (mode_ == Mode::Color) return top_;
    const float t = std::clamp(up, -1.0f, 1.0f);
    if (t >= 0.0f) return glm::mix(horizon_, top_, 1.0f - std::pow(1.0f - t, 3.0f));
    return glm::mix(horizon_, ground_, 1.0f - std::pow(1.0f + t, 8.0f));
}

}  // namespace engine
