#pragma once
// SoldierTemplates: the tactical soldiers as templates: a readable figure of built-in
// shapes (helmet, head, vest, limbs, boots) holding a rifle with a muzzle flash, head,
// torso and limb HitZone colliders, a navigation agent, a voice, a gun and a minimap dot.
// The root is tagged "Flesh" (the game counts enemies by it) and nothing else of the
// soldier is. Hit zones sit on the default layer, where blasts look for them; the root's
// kinematic body (the zones are its shape) is on the NPC layer.
//
//   "NPC/Soldier"            a regular enemy soldier (faction 2)
//   "NPC/Soldier Recruit"    easier; "NPC/Soldier Veteran", "NPC/Soldier Elite" harder
//   "NPC/Friendly Soldier"   faction 1: follows the player and fights enemy soldiers
#include <glm/vec3.hpp>

#include "framework/npc/SoldierDifficulty.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class SoldierTemplates {
public:
    static constexpr const char* kSoldier = "NPC/Soldier";
    static constexpr const char* kRecruit = "NPC/Soldier Recruit";
    static constexpr const char* kVeteran = "NPC/Soldier Veteran";
    static constexpr const char* kElite = "NPC/Soldier Elite";
    static constexpr const char* kFriendly = "NPC/Friendly Soldier";
    static constexpr int kNpcLayer = 13;

    static void Register(engine::World& world);

    // Builds one soldier under `parent` (none: a root). Call inside a World::Batch (a
    // template instantiation is one) so every field is set before the hooks run.
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent,
                                      const framework::SoldierDifficulty& difficulty,
                                      bool friendly);
};

}  // namespace content
