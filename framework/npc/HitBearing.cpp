/*
 * Measures the angle between two directions, places it on a circle by the sign of a cross product,
 * and sorts the result into a side; SideOf expects the range that Bearing returns.
 */
#include "framework/npc/HitBearing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace framework {

float HitBearing::Bearing(glm::vec3 playerForward, glm::vec3 projectileForward,
                          glm::vec3 hitPoint) {
    float a = 0.0f;
    const float lengths = glm::length(playerForward) * glm::length(projectileForward);
    // If either direction has no length the angle stays 0 and the bearing is 180, which lights no
    // side.
    if (lengths > 1e-15f) {
        const float c =
            std::clamp(glm::dot(playerForward, projectileForward) / lengths, -1.0f, 1.0f);
        a = glm::degrees(std::acos(c));
    }
    const float side = glm::dot(-playerForward, glm::cross(hitPoint, projectileForward));
    const float s = side < 0.0f ? -1.0f : 1.0f;
    // An angle of 90 gives 270 or 90 by sign, so left or right. An exactly opposed shot reaches 0
    // or 360, and both end as 0.
    float bearing = std::fmod(180.0f + s * a, 360.0f);
    if (bearing < 0.0f) bearing += 360.0f;
    return bearing;
}

std::optional<HitSide> HitBearing::SideOf(float b) {
    if (b > 315.0f || (b > 0.0f && b < 44.0f)) return HitSide::Front;
    if ((b > 45.0f && b < 90.0f) || (b > 91.0f && b < 134.0f)) return HitSide::Right;
    if ((b > 135.0f && b < 180.0f) || (b > 181.0f && b < 224.0f)) return HitSide::Back;
    if ((b > 225.0f && b < 270.0f) || (b > 271.0f && b < 314.0f)) return HitSide::Left;
    return std::nullopt;
}

}  // namespace framework
