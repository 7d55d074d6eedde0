#pragma once
// ExplosionEffects: the big explosion at a point: a flash of light, a fire ball that swells
// and cools from white through orange to red, sparks thrown out, dark smoke that rises and
// spreads, and the explosion sound. The player carries one (PlayerVitals::explosionEffects)
// so targets and grenades share one look; Play() also works without a component.
//
// No frame hooks of its own: the effect is one object of particle emitters, removed with
// its last particle (and after six seconds at the latest).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class ExplosionEffects : public engine::Component {
public:
    float scale = 1.0f;  // fire ball size, metres of radius at its widest
    float volume = 1.0f;

    // The big explosion effect at `position`; returns the effect's root object.
    engine::SceneObject& Explode(glm::vec3 position);

    static engine::SceneObject& Play(engine::World& world, glm::vec3 position, float scale = 1.0f,
                                     float volume = 1.0f);
};

}  // namespace framework
