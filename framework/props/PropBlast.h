#pragma once
// PropBlast: how an explosive prop or a mine blows up: the blast of the weapons (damage
// falling off from the centre to the radius, behind cover nothing, every dynamic body in
// reach pushed; Grenade::Blast), the big explosion effect, a camera shake that fades with
// distance, and, when set, a template the game adds at the centre (a blast object of its
// own, a scorch mark). A plain settings record: ExplosiveProp and LandMine each hold one.
#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

struct PropBlast {
    float radius = 6.0f;
    float damage = 150.0f;  // at the centre
    float force = 10.0f;    // impulse per kg at the centre, newton-seconds
    float shake = 0.6f;     // camera shake right at the blast
    float effectScale = 1.0f;
    engine::LayerMask mask = engine::Layers::kAll;
    std::string extraTemplate;  // instantiated at the centre; empty: none

    // Everything above at `centre`. `self` (the exploding object) takes no part in it.
    // Returns how many receivers took damage.
    int Go(engine::World& world, glm::vec3 centre, engine::SceneObject* attacker, bool byPlayer,
           const engine::SceneObject* self) const;
};

}  // namespace framework
