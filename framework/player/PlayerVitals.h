#pragma once
// PlayerVitals: the player's health: hit points (100), heal, damage and death, the pain
// overlays, the use action, and the flags the game's camera and weapons read (zoomed,
// the weapon holder, detach-root, the explosion effects). It is a DamageReceiver, so
// weapon hits and blasts reach it like any other target. A hit rumbles the pads and the
// phone, harder for a heavier one (engine::Input::Rumble, off with haptics).
//
// Hooks: OnCreate (announces the full hit points), Start (time scale 1, detaches the
// camera rig when detachRoot), Update (the use action). Talks to PlayerHooks for every
// game rule: damage, heal, the health bar, death, the hit-side flags, the use command.
//
// Damage step, in order: ignored while dead or blocking; hit points fall; the hit-side
// flags are consumed Front, Back, Left, Right (each set one fades in its screen edge over
// 1 s in painColor, opacity raised by a random 0..0.1); the full-screen pain flash; the
// health-changed hook; the damaged hook; and at 0 the death step: the death hook once,
// and the player object is destroyed 1.5 s later.
#include <array>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/player/PlayerHooks.h"

namespace engine {
class SceneObject;
}

namespace framework {

class ExplosionEffects;
class PainOverlay;
class PlayerInput;

class PlayerVitals : public engine::Component, public DamageReceiver {
public:
    static constexpr float kRemoveDelay = 1.5f;  // seconds from death to the object's removal

    // --- settings ---
    float hitPoints = 100.0f;
    float maxHitPoints = 100.0f;
    glm::vec4 painColor{0.75f, 0.0f, 0.0f, 0.55f};
    float edgeFadeLength = 1.0f;     // seconds of a hit-side edge fade
    float painFlashLength = 0.45f;   // seconds of the full-screen flash, up and gone (0: none)
    float painFlashOpacity = 0.25f;  // its opacity at the hardest hit
    float useRange = 2.5f;           // metres of the use ray
    bool blocking = false;           // true: damage is ignored (a shield, a cut-scene)

    // --- references the template sets ---
    // Screen-edge overlays in HitSide order: top (front), bottom (back), left, right.
    std::array<engine::Handle<PainOverlay>, 4> edgeOverlays;
    engine::Handle<PainOverlay> painOverlay;        // full screen; optional
    engine::Handle<engine::SceneObject> weaponObj;  // "FPS Weapons"
    engine::Handle<engine::SceneObject> cameraRig;  // the main camera's parent
    engine::Handle<ExplosionEffects> explosionEffects;

    // --- state read by the camera and the weapons ---
    bool zoomed = false;  // written by the weapon set while aiming
    // The camera rig leaves the player's hierarchy at Start and follows it in world space,
    // so it can smooth the head and it outlives the player at death.
    bool detachRoot = true;
    bool dead = false;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    // Lowers hit points by `amount` (negative amounts are ignored).
    void ApplyDamage(float amount, engine::SceneObject* attacker = nullptr, bool melee = false);
    // Raises hit points by `amount`, up to maxHitPoints. Nothing while dead.
    void Heal(float amount, bool fromFood = false);
    // DamageReceiver: weapon hits and blasts.
    void TakeDamage(const DamageInfo& info) override;

    // The use action now: a ray of useRange from the main camera; true when the hook
    // took the command.
    bool Use();

private:
    void ReportHealth();
    void ShowHitSides();
    void Die();

    engine::Handle<PlayerInput> input_;
};

}  // namespace framework
