#pragma once
// GameHooks: plugs the game's rules into the player and NPC frameworks, through the
// world's PlayerHooks and NpcHooks. Each play scene registers them when it builds (the
// hooks outlive scene loads; registering again replaces them):
//   the player's health     -> the HUD's health bar (ImageHealthScript)
//   the player's death      -> the running manager's FailMenu (mission, survival or story)
//   a weapon switch         -> Constants::currentWeapon, then the running manager's HUD
//                              picture
//   a grenade throw begins  -> the HUD counts one off the stored grenades
//   an enemy bullet's side  -> one of Constants' four hit flags, which the player's damage
//                              step consumes to light that screen edge
//   the use action          -> CommandNPC of the friendly agent (AI) the use ray rests on
//   an NPC is hit           -> its AI turns on whoever fired (the first hit)
//   a soldier dies          -> the enemy death step (EnemyDeathStep)
//   an NPC (a hostage) died -> the HUD's "hostage killed" message, then the mission fails
#include "framework/player/PlayerHooks.h"

namespace engine {
class World;
}

namespace game {

class GameHooks {
public:
    static void Register(engine::World& world);

    // The hit flags: an enemy bullet sets the side's flag; the damage step takes it back.
    static void SetHitFlag(framework::HitSide side);
    // True when the side's flag was set; it is clear afterwards.
    static bool ConsumeHitFlag(framework::HitSide side);
};

}  // namespace game
