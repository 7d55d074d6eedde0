#pragma once
// EnemyBullet: an NPC's projectile. It flies straight along its object's forward axis at
// `speed`, sweeping a ray over each frame's stretch, until it hits something or has flown
// `maxDistance`. On the player it tells the game from which side the hit came (the
// onPlayerHitFrom hook, by the HitBearing rule) and then damages the player; on a
// soldier's HitZone or an NPC's body part or vitals it deals its damage there (a soldier of
// the shooter's own faction is spared); a loose rigid body is pushed; and wherever it lands
// but on the player the impact shows (ImpactEffects). The shooter's own colliders are never
// hit.
//
// Hooks: Update (flight). Talks to PlayerVitals, HitZone, BodyPartDamage, NpcVitals and
// NpcHooks. NpcGun fires bullets with Spawn(). A spent bullet is put away in the world's
// ObjectPool, inactive, and the next Spawn flies it again, so a long firefight does not
// build and tear down an object for every round.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class EnemyBullet : public engine::Component {
public:
    struct Settings {
        float damage = 8.0f;
        float speed = 140.0f;        // m/s
        float maxDistance = 250.0f;  // metres
        float bodyForce = 3.0f;      // N s into what it hits
        // Soldiers of this faction take no damage from the bullet.
        int shooterFaction = 2;
        // False for a friendly shooter: a stray shot does not hurt the player.
        bool harmsPlayer = true;
        engine::LayerMask mask = engine::Layers::kDefaultRaycast;
    };

    Settings settings;
    engine::Handle<engine::SceneObject> shooter;  // never hit; the attacker of record

    // A bullet flying from `origin` along `direction` (need not be unit length), with a
    // thin tracer to see it by.
    static EnemyBullet& Spawn(engine::World& world, glm::vec3 origin, glm::vec3 direction,
                              const Settings& settings, engine::SceneObject* shooter);

    void Update() override;

    float Travelled() const { return travelled_; }

private:
    void Hit(const engine::RaycastHit& hit, glm::vec3 direction);
    // Spent: out of the world until a Spawn flies it again.
    void PutAway();
    bool IsShooters(const engine::SceneObject& object) const;

    float travelled_ = 0.0f;
    bool spent_ = false;
    std::vector<engine::RaycastHit> hits_;  // of this frame's step, kept for the next
};

}  // namespace framework
