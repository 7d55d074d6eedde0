#pragma once
// NpcHooks: where the game plugs its own rules into the NPC framework, one per World (an
// EngineSystem, so it outlives scene loads like the game's record). The framework calls a
// hook at the step named below and does nothing more when it is empty, so the framework
// runs alone (the test range, tests) and never names a game class.
//
//   auto& hooks = framework::NpcHooks::Of(world);
//   hooks.onSoldierDeath = [](framework::TacticalAgent& soldier) { /* count it off */ };
//
// Every hook runs on the main thread, inside the frame.
#include <functional>

#include "engine/core/EngineSystem.h"
#include "framework/player/PlayerHooks.h"

namespace engine {
class World;
}

namespace framework {

class NpcVitals;
class TacticalAgent;
struct NpcDamage;

class NpcHooks : public engine::EngineSystem {
public:
    // The world's hooks, added on first use.
    static NpcHooks& Of(engine::World& world);
    // The world's hooks, or nullptr when nobody registered any.
    static NpcHooks* Find(const engine::World& world);

    // --- NpcVitals ---
    // After a hit lowered an NPC's hit points (the killing one too, before its death), so
    // the game can turn its agent on the attacker. It runs before NpcVitals records the hit
    // on the NpcAgent (attackedTime, damaged, playerAttacked): `damaged` false means a first
    // hit.
    std::function<void(NpcVitals&, const NpcDamage&)> onNpcHit;
    // Two seconds after an NPC died, once. Its object is gone by then.
    std::function<void()> afterNpcDeath;

    // --- TacticalAgent ---
    // Once per soldier, when its health runs out, after its behaviour stopped and its body
    // fell. The soldier's object (and every component on it) is intact during the call; it
    // is destroyed at the end of the frame, its body after the soldier's removal delay.
    std::function<void(TacticalAgent&)> onSoldierDeath;

    // --- EnemyBullet ---
    // An enemy projectile hit the player from this side, just before it damages the player.
    std::function<void(HitSide)> onPlayerHitFrom;

    // Empties every hook (a test's tear-down, a new game session).
    void Clear();
};

}  // namespace framework
