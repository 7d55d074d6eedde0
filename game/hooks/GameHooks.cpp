#include "game/hooks/GameHooks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/NpcVitals.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "framework/touch/TouchInput.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "game/core/Constants.h"
#include "game/mission/HealthBars.h"
#include "game/mission/HudMenuListener.h"
#include "game/mission/ImageHealthScript.h"
#include "game/mission/PlaySceneManager.h"
#include "game/npc/AI.h"
#include "game/npc/EnemyDeathStep.h"

namespace game {

namespace {

bool& FlagOf(framework::HitSide side) {
    switch (side) {
        case framework::HitSide::Front:
            return Constants::frontDamage;
        case framework::HitSide::Back:
            return Constants::backDamage;
        case framework::HitSide::Left:
            return Constants::leftDamage;
        case framework::HitSide::Right:
            break;
    }
    return Constants::rightDamage;
}

void OnHealthChanged(framework::PlayerVitals& vitals, float hitPoints) {
    // Hidden bars too: a HUD shown again must show the health of now.
    if (const HealthBars* bars = HealthBars::Find(vitals.GetWorld())) {
        for (ImageHealthScript* bar : bars->All()) bar->healthScriptRef = hitPoints;
    }
}

// The mission's or the survival manager, on the object tagged "GameManager" or
// "GameManagerSurvival" by mode, as the player's framework finds it.
void OnPlayerDeath(framework::PlayerVitals& vitals) {
    // A dead player presses nothing: the touch controls go at once, not with the rig.
    for (framework::TouchInput* controls :
         vitals.GetWorld().FindObjectsOfType<framework::TouchInput>())
        controls->Object().SetActive(false);
    // The framework removes the player object 1.5 s later.
    if (PlaySceneManager* manager = PlaySceneManager::Running(vitals.GetWorld()))
        manager->FailMenu();
}

void OnWeaponSwitched(framework::PlayerWeaponSet& weapons, int index) {
    Constants::currentWeapon = index;
    if (PlaySceneManager* manager = PlaySceneManager::Running(weapons.GetWorld()))
        manager->UpdateGunStatus();
}

void OnGrenadeThrowBegun(framework::PlayerWeaponSet&) {
    if (HudMenuListener* hud = HudMenuListener::Instance.Get())
        hud->ConsumeAndUpdateGranadesStatus();
}

// The use ray rests on a friendly agent that answers the player's use.
bool OnUse(engine::SceneObject& target) {
    AI* agent = target.GetComponentInParent<AI>();
    if (!agent || !agent->IsActiveAndEnabled() || agent->factionNum != 1 || !agent->followOnUse)
        return false;
    agent->CommandNPC();
    return true;
}

void OnNpcHit(framework::NpcVitals& vitals, const framework::NpcDamage& damage) {
    if (AI* agent = vitals.Object().GetComponent<AI>()) agent->OnHit(damage);
}

void AfterNpcDeath() {
    if (HudMenuListener* hud = HudMenuListener::Instance.Get()) hud->ShowDialogAndFail();
}

}  // namespace

void GameHooks::SetHitFlag(framework::HitSide side) {
    FlagOf(side) = true;
}

bool GameHooks::ConsumeHitFlag(framework::HitSide side) {
    bool& flag = FlagOf(side);
    const bool wasSet = flag;
    flag = false;
    return wasSet;
}

void GameHooks::Register(engine::World& world) {
    framework::PlayerHooks& player = framework::PlayerHooks::Of(world);
    player.onHealthChanged = &OnHealthChanged;
    player.onDeath = &OnPlayerDeath;
    player.onWeaponSwitched = &OnWeaponSwitched;
    player.onGrenadeThrowBegun = &OnGrenadeThrowBegun;
    player.consumeHitSide = &GameHooks::ConsumeHitFlag;
    player.onUse = &OnUse;

    framework::NpcHooks& npc = framework::NpcHooks::Of(world);
    npc.onPlayerHitFrom = &GameHooks::SetHitFlag;
    npc.onSoldierDeath = &EnemyDeathStep::Run;
    npc.onNpcHit = &OnNpcHit;
    npc.afterNpcDeath = &AfterNpcDeath;
}

}  // namespace game
