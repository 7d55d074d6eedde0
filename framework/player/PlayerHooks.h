#pragma once
// PlayerHooks: where the game plugs its own rules into the player framework, one per
// World (it is an EngineSystem so it outlives scene loads, like the game's record). The
// framework calls a hook at the step named below and does nothing more when it is empty,
// so the framework runs alone (the test range, tests) and never names a game class.
//
//   auto& hooks = framework::PlayerHooks::Of(world);
//   hooks.onDeath = [](framework::PlayerVitals&) { /* the running manager's FailMenu */ };
//
// Every hook runs on the main thread, inside the frame, at most once per event.
#include <functional>

#include "engine/core/EngineSystem.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class PlayerVitals;
class PlayerWeaponSet;

// The screen edge a hit came from; the order is the order damage consumes them.
enum class HitSide { Front, Back, Left, Right };

class PlayerHooks : public engine::EngineSystem {
public:
    // The world's hooks, added on first use.
    static PlayerHooks& Of(engine::World& world);
    // The world's hooks, or nullptr when nobody registered any.
    static PlayerHooks* Find(const engine::World& world);

    // --- PlayerVitals ---
    // After hit points were lowered, on every damage step (the killing one too, before
    // onDeath).
    std::function<void(PlayerVitals&, float amount)> onDamaged;
    // After a heal raised hit points.
    std::function<void(PlayerVitals&, float amount, bool fromFood)> onHealed;
    // Whenever hit points change, and once when the player comes alive (so a health bar
    // knows the full value before its first frame).
    std::function<void(PlayerVitals&, float hitPoints)> onHealthChanged;
    // Once, when hit points reach 0. The player object is destroyed 1.5 s later.
    std::function<void(PlayerVitals&)> onDeath;
    // On every damage step, asked for Front, Back, Left, Right in that order: return true
    // when that side's hit flag was set, and clear it. A true shows that edge's overlay.
    std::function<bool(HitSide)> consumeHitSide;
    // The use action's ray rests on `target` (the collider's object). Return true when
    // something there took the command.
    std::function<bool(engine::SceneObject& target)> onUse;

    // --- PlayerWeaponSet ---
    // After every switch began, with the new weapon-order index.
    std::function<void(PlayerWeaponSet&, int index)> onWeaponSwitched;
    // When a grenade throw begins (off-hand or with the grenade in hand).
    std::function<void(PlayerWeaponSet&)> onGrenadeThrowBegun;

    // Empties every hook (a test's tear-down, a new game session).
    void Clear();
};

}  // namespace framework
