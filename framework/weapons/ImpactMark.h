#pragma once
// ImpactMark: what a bullet leaves where it hits: a dark scorch flat on the surface, a
// burst of bright sparks that fly off along the normal and fade, and a puff of dust. The
// sparks and the dust go in a fraction of a second; the scorch fades after `lifeTime`.
//
// Hooks: Update (ages the parts, destroys itself when done).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class ImpactMark : public engine::Component {
public:
    float lifeTime = 6.0f;    // seconds the scorch stays
    float sparkTime = 0.18f;  // seconds the sparks fly

    void Update() override;

    // A mark at `point`, facing out along `normal`, under `parent` when given (a moving
    // target carries its marks).
    static engine::SceneObject& Spawn(engine::World& world, glm::vec3 point, glm::vec3 normal,
                                      engine::SceneObject* parent = nullptr);

private:
    float age_ = 0.0f;
};

}  // namespace framework
