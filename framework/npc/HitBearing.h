#pragma once
// HitBearing: from which side an enemy projectile struck the player, as a bearing in
// degrees and the screen edge it lights. The rule is the game's hit-direction contract
// with its damage overlay, kept exactly, gaps included:
//   a = the angle (0..180) between the player's forward and the projectile's forward;
//   s = the sign of dot(player's backward, cross(hit point, projectile's forward)), with
//       0 counting as +1 (the hit point is the world position, not relative to the player);
//   bearing = (180 + s * a) mod 360, in [0, 360): a shot flying the way the player faces
//       reads 180.
// Sectors have exclusive limits; a bearing on a limit, in a one-degree gap or exactly 0
// lights nothing:
//   front above 315, or above 0 and below 44      right  above 45 and below 90, or 91..134
//   back  above 135 and below 180, or 181..224    left   above 225 and below 270, or 271..314
#include <glm/vec3.hpp>
#include <optional>

#include "framework/player/PlayerHooks.h"

namespace framework {

class HitBearing {
public:
    static float Bearing(glm::vec3 playerForward, glm::vec3 projectileForward, glm::vec3 hitPoint);
    static std::optional<HitSide> SideOf(float bearing);
};

}  // namespace framework
