#pragma once
// PlayerRig: the player template, "Player/PlayerRig". Its root, named and tagged "Player"
// on layer 11, carries the body (CharacterController, PlayerMotor, PlayerInput,
// PlayerVitals, ViewBob, ExplosionEffects), the lean point, the body model "Player
// Character Model" and the camera rig. The camera rig (LookController, ViewAnimation)
// leaves the player's hierarchy when the player starts (detachRoot) and holds the main
// camera ("MainCamera": Camera, AudioListener, the game's CameraControl, which places
// the rig and the camera, CameraShake), the player's screen (pain edges, pain flash,
// crosshair), the touch controls, and the weapon holder "FPS Weapons" (PlayerWeaponSet,
// WeaponSway) with its 13 weapons: the hands, the eleven guns of the gun table (each with
// its model tagged "gun" and a muzzle flash) and the grenade.
//
// The template carries no gun and no grenade: the game's loadout marks the weapons the
// player has (WeaponHandler::haveWeapon, the grenade's ammo) and the first weapon before
// the player starts.
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {
class PlayerVitals;
}

namespace content {

class PlayerRig {
public:
    static constexpr std::string_view kPath = "Player/PlayerRig";

    static void Register(engine::World& world);
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
    // The player's root, named and tagged "Player" on layer 11, with the body capsule
    // (CharacterController) and the body model below the eyes in `clothes`.
    static engine::SceneObject& Body(engine::World& world, engine::SceneObject* parent,
                                     glm::vec4 clothes);
    // The player's own screen under `parent` (its canvas): the four pain edges and the
    // full-screen flash, handed to `vitals`, and the crosshair, which it returns.
    static engine::SceneObject& BuildScreen(engine::World& world, engine::SceneObject& parent,
                                            framework::PlayerVitals& vitals);
};

}  // namespace content
