/*
 * Searches for a hiding place by casting rays from candidate points toward the threat. Find walks
 * rings outward, snaps each probe to the navigation mesh, scores it, and asks Concealed about the
 * chest and both shoulders; the first ring with a hidden point ends the search. All rays of one
 * search share a single hit list, the caller's if given, so the list's contents do not outlast the
 * next ray.
 */
#include "framework/npc/CoverFinder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace framework {

bool CoverFinder::Concealed(engine::World& world, glm::vec3 point, float height, glm::vec3 threat) {
    std::vector<engine::RaycastHit> hits;
    return Concealed(world, point, height, threat, hits);
}

bool CoverFinder::Concealed(engine::World& world, glm::vec3 point, float height, glm::vec3 threat,
                            std::vector<engine::RaycastHit>& hits) {
    auto* physics = world.System<engine::PhysicsWorld>();
    if (!physics) return false;
    const glm::vec3 eye = point + glm::vec3(0.0f, height, 0.0f);
    const glm::vec3 line = threat - eye;
    const float length = glm::length(line);
    // A threat this close counts as seeing the point. The limit also keeps the shortened ray below
    // at least 0.2 m long.
    if (length < 0.5f) return false;
    // Only level geometry counts: people and loose props are no cover.
    physics->RaycastAll(hits, eye, line, length - 0.3f, engine::Layers::kDefaultRaycast,
                        engine::QueryTriggers::Ignore);
    // Every hit is looked at, not just the first, so a person standing before a wall does not hide
    // the wall from the test.
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider && hit.collider->IsStaticGeometry()) return true;
    }
    return false;
}

std::optional<glm::vec3> CoverFinder::Find(engine::World& world, const Query& q) {
    std::vector<engine::RaycastHit> ownHits;
    std::vector<engine::RaycastHit>& hits = q.hits ? *q.hits : ownHits;
    auto* nav = world.System<engine::NavWorld>();
    if (!nav || !nav->HasMesh()) return std::nullopt;
    const float threatDistance = glm::distance(q.from, q.threat);
    for (int ring = 0; ring < q.rings; ++ring) {
        // With the defaults the rings lie at 2.5, 5.5 and 8.5 m, each probed every 22.5 degrees.
        const float radius = q.firstRing + q.ringStep * static_cast<float>(ring);
        std::optional<glm::vec3> best;
        float bestScore = std::numeric_limits<float>::max();
        for (int i = 0; i < q.directions; ++i) {
            const float angle =
                glm::radians(q.startAngle + 360.0f * static_cast<float>(i) / q.directions);
            const glm::vec3 probe =
                q.from + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
            std::optional<glm::vec3> onMesh = nav->SamplePosition(probe, 1.0f);
            if (!onMesh) continue;
            // Distances use the point on the mesh, not the probe, since that is where the soldier
            // would stand.
            const float toThreat = glm::distance(*onMesh, q.threat);
            if (toThreat < q.minThreatDistance) continue;
            // Prefer short runs that do not close in on the threat.
            const float score =
                glm::distance(q.from, *onMesh) + 2.0f * std::max(0.0f, threatDistance - toThreat);
            // A point 4 m away that is 2 m nearer the threat scores 4 + 2 * 2 = 8 and loses to one
            // 6 m away that is no nearer. Losers are dropped before the three rays are cast.
            if (score >= bestScore) continue;
            // The whole crouching body must be hidden, not only its middle: test the
            // shoulders too, across the line to the threat.
            glm::vec3 across = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), q.threat - *onMesh);
            across.y = 0.0f;
            // With the threat straight above or below there is no sideways direction to normalize,
            // so both shoulder tests fall back to the chest point.
            across = glm::length(across) > 1e-4f ? glm::normalize(across) * q.halfWidth
                                                 : glm::vec3(0.0f);
            if (!Concealed(world, *onMesh, q.coverHeight, q.threat, hits) ||
                !Concealed(world, *onMesh + across, q.coverHeight, q.threat, hits) ||
                !Concealed(world, *onMesh - across, q.coverHeight, q.threat, hits))
                continue;
            best = onMesh;
            bestScore = score;
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace framework
