#pragma once
// CoverFinder: a place near a soldier where level geometry hides it from a threat. It tries
// rings of points around the soldier, nearest ring first, keeps those on the navigation
// mesh and not too close to the threat, and takes one whose lines to the threat, from a
// crouching soldier's chest and from both its shoulders, are all blocked by static level
// geometry; within a ring the nearest such point that does not lead toward the threat wins.
//
// Costs at most rings x directions mesh samples and three ray casts each; soldiers ask only when
// under fire, and not more often than every couple of seconds.
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {
class World;
}

namespace framework {

class CoverFinder {
public:
    struct Query {
        glm::vec3 from{0.0f};    // the soldier's feet
        glm::vec3 threat{0.0f};  // the threat's eye or aim point
        float firstRing = 2.5f;  // metres
        float ringStep = 3.0f;
        int rings = 3;
        int directions = 16;
        float startAngle = 0.0f;         // degrees; varied per soldier so squads spread out
        float coverHeight = 0.9f;        // chest height when crouched, above the feet
        float halfWidth = 0.3f;          // shoulders either side of the chest
        float minThreatDistance = 5.0f;  // never hide closer than this to the threat
        // The caller's list for the search's rays, kept between searches; empty: a new one.
        std::vector<engine::RaycastHit>* hits = nullptr;
    };

    static std::optional<glm::vec3> Find(engine::World& world, const Query& query);
    // Whether static level geometry stands between `point` (raised by `height`) and `threat`.
    static bool Concealed(engine::World& world, glm::vec3 point, float height, glm::vec3 threat);
    static bool Concealed(engine::World& world, glm::vec3 point, float height, glm::vec3 threat,
                          std::vector<engine::RaycastHit>& hits);
};

}  // namespace framework
