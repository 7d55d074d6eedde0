#pragma once
// Grenade: a thrown grenade, a small rigid body that bounces about until its fuse burns
// down, then blows up: every collider within the radius, on the blast mask, with a clear
// line from the centre, takes damage falling off linearly from full at the centre to none
// at the radius (through DamageReceiver::Deliver, once per receiver), and every dynamic
// body in reach is pushed as an impulse. The big explosion effect (ExplosionEffects) and a
// camera shake that fades with distance go with it.
//
// Hooks: Start (lights the fuse: a routine). WeaponHandler makes one per throw; Blast()
// serves any other explosive too.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class Grenade : public engine::Component {
public:
    float fuseTime = 3.0f;  // seconds from the throw
    float radius = 7.0f;
    float damage = 200.0f;  // at the centre
    float force = 12.0f;    // impulse per kg at the centre, newton-seconds
    float shake = 0.6f;     // camera shake right at the blast
    engine::LayerMask blastMask = engine::Layers::kAll;
    engine::Handle<engine::SceneObject> thrower;
    bool exploded = false;

    void Start() override;

    // Blows up now (once).
    void Explode();

    // One blast at `centre`: damage and push as described above. Returns how many
    // receivers took damage. `ignore` (the exploding object itself) is skipped.
    static int Blast(engine::World& world, glm::vec3 centre, float radius, float damage,
                     float force, engine::LayerMask mask, engine::SceneObject* attacker,
                     bool byPlayer, const engine::SceneObject* ignore = nullptr);

    // Builds a grenade object (mesh, collider, body, this component) at `position`.
    static engine::SceneObject& Create(engine::World& world, glm::vec3 position);
    // A grenade thrown from `start` at `velocity` by `thrower` (may be none): it flies clear
    // of the thrower's body and tumbles. Its fuse is lit before its first frame, so its
    // settings may still be changed now.
    static Grenade& Launch(engine::World& world, glm::vec3 start, glm::vec3 velocity,
                           engine::SceneObject* thrower);

private:
    engine::Routine Fuse();
};

}  // namespace framework
