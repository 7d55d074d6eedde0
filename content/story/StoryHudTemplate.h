#pragma once
// StoryHudTemplate: the story's HUD, "HUD/StoryHud": a canvas over the story rig's screen and
// touch controls, its root tagged "HudMenu" with the mission HUD's HudMenuListener (pause,
// message panel) and the story's StoryHud (counters). Laid out like the mission HUD:
//   top left     the health bar with the weapon in hand ("WeaponName") and its rounds
//                ("AmmoCount") beside it, the objective ("ObjectiveText") under it
//   top centre   "PauseButton"
//   top right    the minimap, left of the rig's weapon-switch button
//   right        "GrenadeButton" (holds "ThrowGrenade"; "GrenadeCount") where the rig's
//                grenade button sat, "MeleeButton" (holds "Melee": the carbine's strike)
//                where its use button sat, "KnifeButton" (the knife back in hand) above reload
//   centre       the message panel ("DialogPanel", hidden)
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class StoryHudTemplate {
public:
    static constexpr const char* kPath = "HUD/StoryHud";

    static void Register(engine::World& world);
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
