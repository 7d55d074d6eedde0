#include "game/hooks/GameHooks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "game/mission/HudMenuListener.h"
#include "game/mission/ImageHealthScript.h"
#include "game/npc/EnemyDeathStep.h"
#include "game/story/StoryManager.h"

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

// The mission manager on the object tagged "GameManager", as every reporter finds it.
GameManager* MissionManager(engine::World& world) {
    engine::SceneObject* object = world.FindWithTag("GameManager");
    return object ? object->GetComponent<GameManager>() : nullptr;
}

void OnHealthChanged(framework::PlayerVitals& vitals, float hitPoints) {
    // Hidden bars too: a HUD shown again must show the health of now.
    for (ImageHealthScript* bar : vitals.GetWorld().FindObjectsOfType<ImageHealthScript>(true))
        bar->healthScriptRef = hitPoints;
}

void OnPlayerDeath(framework::PlayerVitals& vitals) {
    // The framework removes the player object 1.5 s later.
    if (Constants::sceneToLoad == StoryManager::kStoryScene) {
        if (StoryManager* story = StoryManager::Find(vitals.GetWorld())) story->FailMenu();
        return;
    }
    if (Constants::sceneToLoad != 1) return;
    if (GameManager* manager = MissionManager(vitals.GetWorld())) manager->FailMenu();
}

void OnWeaponSwitched(framework::PlayerWeaponSet& weapons, int index) {
    Constants::currentWeapon = index;
    if (Constants::sceneToLoad != 1) return;
    if (GameManager* manager = MissionManager(weapons.GetWorld())) manager->UpdateGunStatus();
}

void OnGrenadeThrowBegun(framework::PlayerWeaponSet&) {
    if (HudMenuListener* hud = HudMenuListener::Instance.Get())
        hud->ConsumeAndUpdateGranadesStatus();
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

    framework::NpcHooks& npc = framework::NpcHooks::Of(world);
    npc.onPlayerHitFrom = &GameHooks::SetHitFlag;
    npc.onSoldierDeath = &EnemyDeathStep::Run;
    npc.afterNpcDeath = &AfterNpcDeath;
}

}  // namespace game
