/*
 * Takes a hostage from the player's first touch to its removal in two phases. The trigger callback
 * runs the first: it orders the move, arms the next trigger and counts the rescue at once, not on
 * arrival. Update then compares positions each frame and ends the second phase by removing both
 * objects. The flags moved and rotated keep each phase from running twice, and a trigger gets both
 * cleared when its predecessor arms it.
 */
#include "game/mission/MoveTrigger.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/NpcVitals.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "game/npc/AI.h"

namespace game {

void MoveTrigger::Start() {
    if (!isStartingTrigger) Object().SetActive(false);  // its predecessor arms it
    if (AI* hostage = npcToMove.Get()) {
        hostage->leadPlayer = true;
        hostage->followOnUse = false;  // the trigger leads it, not the player's use
    }
}

void MoveTrigger::OnTriggerStay(engine::Collider& other) {
    AI* hostage = npcToMove.Get();
    if (!hostage || !hostage->IsActiveAndEnabled() || !other.Object().CompareTag("Player")) return;
    // Standing in the volume calls this again and again; moved stops a second count, and followed
    // leaves alone a hostage that is already on its way.
    if (moved || hostage->followed) return;
    Use(*hostage);
}

void MoveTrigger::Use(AI& hostage) {
    if (const engine::SceneObject* goal = movePosition.Get()) {
        hostage.GoToPosition(goal->transform.Position(), runToGoal);
    } else {
        engine::Log::Warn("rescue trigger {}: no goal; its hostage stays where it is",
                          Object().Path());
    }
    engine::AudioSource* voice = hostage.vocalFx.Get();
    if (voice && !followSnds.empty()) {
        voice->volume = followVol;
        voice->pitch = Rand().Range(0.94f, 1.0f);
        voice->spatialBlend = 1.0f;
        voice->clip = followSnds[static_cast<std::size_t>(
            Rand().Range(0, static_cast<int>(followSnds.size())))];
        voice->PlayOneShot(voice->clip);
    }
    if (MoveTrigger* next = nextMoveTrigger.Get()) {
        next->Object().SetActive(true);
        next->moved = false;
        next->rotated = false;
    }
    hostage.followed = true;
    hostage.captive = false;  // out in the open, the guards see a target in it
    moved = true;
    CountRescue();
}

void MoveTrigger::CountRescue() {
    Constants::hostagesLeft -= 1;
    Constants::enemiesLeft -= kEnemiesPerRescue;
    if (Constants::hostagesLeft == 0) {
        engine::Log::Error("OBjective Hostages Complete");
        Constants::allHostagesSaved = true;
        GameManager::ReportTo(GetWorld());
    }
    // Tested with <= because one rescue takes off 102 and can jump past zero: 20 left becomes -82.
    // The hostage count falls by one at a time, so it is tested for exactly 0.
    if (Constants::enemiesLeft <= 0) {
        engine::Log::Error("OBjective Enemies Complete");
        Constants::allEnemiesDead = true;
        GameManager::ReportTo(GetWorld());
    }
}

void MoveTrigger::Update() {
    if (!moved || rotated) return;
    AI* hostage = npcToMove.Get();
    const engine::SceneObject* goal = movePosition.Get();
    // A hostage killed on the way is the HUD's to report; its rescue stays counted.
    if (!hostage || !goal || !hostage->myTransform) return;
    if (glm::distance(goal->transform.Position(), hostage->myTransform->Position()) <
        hostage->pickNextDestDist)
        Arrive(*hostage);
}

void MoveTrigger::Arrive(AI& hostage) {
    hostage.cancelRotate = false;
    if (const engine::SceneObject* player = hostage.playerTransform.Get())
        hostage.StartRotateTowards(player->transform.Position(), 10.0f, 2.0f, false);
    hostage.followed = false;
    Object().SetActive(false);
    // The hostage leaves the roster before its object is destroyed, so the roster does not go on
    // listing a removed NPC.
    if (framework::NpcRoster* roster = framework::NpcRoster::Find(GetWorld()))
        roster->UnregisterNPC(hostage);
    rotated = true;
    engine::World& world = GetWorld();
    // This hands over the trigger's own object, so the lines after it use only the local world
    // reference and the hostage, no member of the trigger.
    world.Destroy(&Object());
    if (framework::NpcVitals* vitals = hostage.NpcVitalsComponent.Get())
        vitals->RemoveMinimapMarker();
    world.Destroy(&hostage.Object());
}

}  // namespace game
