#pragma once
// StoryRig: the story's player, "Player/StoryRig", on the lightweight weapon set. Its root,
// named and tagged "Player" on layer 11, carries the body (CharacterController,
// PlayerInput, PlayerMovement, PlayerVitals) and the GunSelector with its weapons, in order:
// the knife (first in hand) and a carbine whose strike is a meleeWeapon. Under the head (the
// "Camera Rig", LookController) sit the main camera with the weapon camera, the two melee
// rays, the weapons and the grenade thrower, and the player's screen (pain edges, flash,
// crosshair) and the touch controls: the main rig's layout, whose fire buttons hold "Fire1"
// and whose aim is held rather than toggled (it switches the knife's grip).
//
// The touch controls' grenade and use buttons are hidden: the story HUD has its own grenade
// button, with the count, and nothing here is used.
#include <string_view>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class StoryRig {
public:
    static constexpr std::string_view kPath = "Player/StoryRig";
    static constexpr int kGrenades = 3;  // the story hands out its own, not the stored ones

    static void Register(engine::World& world);
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
