/*
 * Turns a distance into a gain; the floor on the minimum avoids dividing by zero. With a minimum
 * of 1 and a maximum of 5, distance 3 gives 0.5 linear and 1/3 logarithmic.
 */
#include "engine/audio/AudioRolloff.h"

#include <algorithm>

namespace engine {

float RolloffGain(AudioRolloff mode, float distance, float minDistance, float maxDistance) {
    const float lo = std::max(minDistance, 0.0001f);
    const float hi = std::max(maxDistance, lo);
    if (distance <= lo) return 1.0f;
    if (mode == AudioRolloff::Linear) {
        if (distance >= hi || hi <= lo) return 0.0f;
        return 1.0f - (distance - lo) / (hi - lo);
    }
    return lo / std::min(distance, hi);
}

}  // namespace engine
