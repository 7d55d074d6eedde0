/*
 * Damage from TakeDamage and from direct callers meets in ApplyDamage, which lowers hitPoints,
 * plays the feedback and ends in Die once nothing is left. Game rules stay outside: PlayerHooks is
 * looked up at each use, and an absent object or unset hook just skips that step. The dead flag
 * gates Update, ApplyDamage and Heal, so a dead player is neither healed nor hurt again.
 */
#include "framework/player/PlayerVitals.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/player/PlayerInput.h"
#include "framework/services/PainOverlay.h"

namespace framework {

namespace {

// The use ray meets every layer but these two, so objects on them neither block nor receive a use.
constexpr engine::LayerMask kUseMask =
    ~(engine::Layers::Bit(11) | engine::Layers::Bit(engine::Layers::kIgnoreRaycast));

}  // namespace

void PlayerVitals::OnCreate() {
    ReportHealth();
}

void PlayerVitals::Start() {
    // A play scene starts running even when the scene before it was left paused.
    GetWorld().clock.SetTimeScale(1.0f);
    input_ = Object().GetComponent<PlayerInput>();
    if (detachRoot && cameraRig && cameraRig->Parent()) cameraRig->SetParent(nullptr, true);
}

void PlayerVitals::Update() {
    if (dead || !input_) return;
    // Refresh runs before usePressed is read, so the test doesn't depend on which component
    // updated first.
    input_->Refresh();
    if (input_->usePressed) Use();
}

void PlayerVitals::ReportHealth() {
    if (PlayerHooks* hooks = PlayerHooks::Find(GetWorld()); hooks && hooks->onHealthChanged)
        hooks->onHealthChanged(*this, hitPoints);
}

void PlayerVitals::ApplyDamage(float amount, engine::SceneObject* /*attacker*/, bool /*melee*/) {
    // The negated comparison turns away NaN along with zero and negative amounts.
    if (dead || blocking || !(amount > 0.0f)) return;
    hitPoints = std::max(0.0f, hitPoints - amount);
    ShowHitSides();
    if (painOverlay && painFlashLength > 0.0f) {
        glm::vec4 flash = painColor;
        // Scales with the hit, between 30% and full: with painFlashOpacity 0.25, damage 5 gives
        // 0.075, 20 gives 0.125, and 40 or more gives 0.25.
        flash.a = painFlashOpacity * std::clamp(amount / 40.0f, 0.3f, 1.0f);
        // A flash, not a fade: up at once, gone within its length.
        painOverlay->fadeOutLength = painFlashLength * 0.9f;
        painOverlay->FadeIn(flash, painFlashLength * 0.1f);
    }
    // A hit is felt too, harder for a heavier one (nothing where haptics are off).
    if (auto* input = GetWorld().System<engine::Input>())
        input->Rumble(std::clamp(amount / 40.0f, 0.3f, 1.0f), 0.2f);
    ReportHealth();
    PlayerHooks* hooks = PlayerHooks::Find(GetWorld());
    if (hooks && hooks->onDamaged) hooks->onDamaged(*this, amount);
    // Tested after the hooks, while dead is still false: a hook that heals the player prevents the
    // death.
    if (hitPoints <= 0.0f) Die();
}

void PlayerVitals::ShowHitSides() {
    PlayerHooks* hooks = PlayerHooks::Find(GetWorld());
    if (!hooks || !hooks->consumeHitSide) return;
    constexpr HitSide kOrder[] = {HitSide::Front, HitSide::Back, HitSide::Left, HitSide::Right};
    for (HitSide side : kOrder) {
        // The flag is consumed even when that side has no overlay, so it isn't left over for a
        // later hit.
        if (!hooks->consumeHitSide(side)) continue;
        PainOverlay* overlay = edgeOverlays[static_cast<int>(side)].Get();
        if (!overlay) continue;
        glm::vec4 color = painColor;
        color.a = std::min(1.0f, color.a + Rand().Range(0.0f, 0.1f));
        overlay->FadeIn(color, edgeFadeLength);
    }
}

void PlayerVitals::Heal(float amount, bool fromFood) {
    if (dead || !(amount > 0.0f)) return;
    hitPoints = std::min(maxHitPoints, hitPoints + amount);
    ReportHealth();
    // The hook gets the amount asked for, not the gain: healing 20 at 95 of 100 reports 20.
    if (PlayerHooks* hooks = PlayerHooks::Find(GetWorld()); hooks && hooks->onHealed)
        hooks->onHealed(*this, amount, fromFood);
}

void PlayerVitals::TakeDamage(const DamageInfo& info) {
    ApplyDamage(info.amount, info.attacker, info.melee);
}

void PlayerVitals::Die() {
    // Set before the hook runs, so damage or healing it causes is ignored.
    dead = true;
    if (input_) input_->inputEnabled = false;
    engine::Log::Info("player {} died", Object().Path());
    if (PlayerHooks* hooks = PlayerHooks::Find(GetWorld()); hooks && hooks->onDeath)
        hooks->onDeath(*this);
    // A timed destroy, not a routine: the game's death step may deactivate the player.
    GetWorld().Destroy(&Object(), kRemoveDelay);
}

bool PlayerVitals::Use() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!camera || !physics) return false;
    const engine::Transform& eye = camera->GetTransform();
    auto hit = physics->Raycast(eye.Position(), eye.Forward(), useRange, kUseMask,
                                engine::QueryTriggers::Ignore);
    if (!hit || !hit->object) return false;
    PlayerHooks* hooks = PlayerHooks::Find(GetWorld());
    return hooks && hooks->onUse && hooks->onUse(*hit->object);
}

}  // namespace framework
