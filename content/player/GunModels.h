#pragma once
// GunModels: the first-person models of the guns, built from the engine's shapes by kind
// (pistol, SMG, rifle, shotgun, marksman, sniper, machine gun) and of the grenade in hand.
// Each returns the model's root, whose +Z is the barrel, and the muzzle's local position.
#include <glm/vec3.hpp>

#include "content/guns/GunTable.h"

namespace engine {
class SceneObject;
}

namespace content {

class GunModels {
public:
    struct Built {
        engine::SceneObject* root = nullptr;
        glm::vec3 muzzle{0.0f};  // in the root's space
    };

    static Built Gun(engine::SceneObject& parent, const GunSpec& gun);
    static Built GrenadeInHand(engine::SceneObject& parent);
};

}  // namespace content
