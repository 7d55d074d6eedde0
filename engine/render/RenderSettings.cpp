/*
 * Computes how much of a surface shows through the fog at a distance, from 1 for clear to 0 for
 * hidden.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The surface shader computes the same factor per pixel.
float FogSettings::Visibility(float distance) const {
    if (!enabled) return 1.0f;
    switch (mode) {
        case Mode::Linear:
            // Without a positive span the division below fails, so the fog becomes a wall at
            // start.
            if (end <= start) return distance < start ? 1.0f : 0.0f;
            // From 20 to 150, a distance of 85 gives 0.5.
            return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
        case Mode::Exponential:
            return std::clamp(std::exp(-density * distance), 0.0f, 1.0f);
        case Mode::ExponentialSquared: {
            const float d = density * distance;
            return std::clamp(std::exp(-d * d), 0.0f, 1.0f);
        }
    }
    return 1.0f;
}

}  // namespace engine
