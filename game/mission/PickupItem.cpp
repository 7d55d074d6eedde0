/*
 * Lets the player collect an item once, by touch or from code, and settles everything in one call:
 * objective count, sound, removal. Only three instance names reach the count, and the pickup that
 * takes the mission's entry to exactly zero meets the objective.
 */
#include "game/mission/PickupItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"

namespace game {

void PickupItem::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().Root().CompareTag("Player") || other.Object().CompareTag("Player")) PickUp();
}

void PickupItem::PickUp() {
    if (collected_) return;
    // Set before the other steps, so a second collider of the player entering later cannot count
    // the item again.
    collected_ = true;
    if (IsCollectible(Object().Name())) CountTowardObjective();
    if (pickupSound) {
        engine::AudioSource::PlayClipAtPoint(GetWorld(), pickupSound, GetTransform().Position(),
                                             pickupVolume);
    }
    GetWorld().Destroy(&Object());
}

bool PickupItem::IsCollectible(std::string_view objectName) {
    // Matches are exact, suffix and spelling included: an object named plain "File" is an ordinary
    // pickup.
    return objectName == "Birefcase Silver(Clone)" || objectName == "File(Clone)" ||
           objectName == "Newspaper(Clone)";
}

void PickupItem::CountTowardObjective() {
    if (auto* marker = Object().GetComponentInChildren<framework::MinimapMarker>(true))
        marker->Hide();
    if (Constants::sceneToLoad != 1) return;
    // Missions count from 1 and the array from 0, so mission 1 uses entry 0.
    const int entry = Constants::selectedLevel - 1;
    if (entry < 0 || entry >= static_cast<int>(Constants::pickableItems.size())) {
        engine::Log::Warn("pickup {}: no mission {} to count it for", Object().Path(),
                          Constants::selectedLevel);
        return;
    }
    int& left = Constants::pickableItems[static_cast<std::size_t>(entry)];
    left -= 1;
    // With 2 left, the first pickup stops here at 1 and the second goes on to report.
    if (left != 0) return;
    engine::Log::Info("OBjective Pickups Complete");
    Constants::allPickupsCollected = true;
    GameManager::ReportTo(GetWorld());
}

}  // namespace game
