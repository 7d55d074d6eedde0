#pragma once
// GunModels: the first-person models of the guns, built from the engine's shapes by kind
// (pistol, SMG, rifle, shotgun, marksman, sniper, machine gun) and of the grenade in hand.
// Each returns the model's root, whose +Z is the barrel, the muzzle's local position, and
// where and which spent cases it throws out.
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
        glm::vec3 muzzle{0.0f};    // in the root's space
        glm::vec3 ejection{0.0f};  // where spent cases leave, on the right of the receiver
        float caseLength = 0.0f;   // metres; 0: throws out none (the grenade)
        glm::vec3 caseColor{0.0f};
    };

    static Built Gun(engine::SceneObject& parent, const GunSpec& gun);
    static Built GrenadeInHand(engine::SceneObject& parent);
};

}  // namespace content
