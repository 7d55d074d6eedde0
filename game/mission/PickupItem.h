#pragma once
// PickupItem: an item the player picks up by walking into its trigger (OnTriggerEnter
// with the object tagged "Player", or PickUp from code). Mission collectibles (instances
// of the briefcase, file and newspaper templates, known by their instance names) leave
// the minimap and count toward the mission's pickup objective: in mission mode each
// lowers the mission's entry of Constants::pickableItems, and the one that brings it to 0
// meets the objective and reports to the mission manager. Then the item plays its sound
// and is removed.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

class PickupItem : public engine::Component {
public:
    engine::AudioClipPtr pickupSound;  // editor, optional
    float pickupVolume = 1.0f;

    void OnTriggerEnter(engine::Collider& other) override;

    // Collects the item once; later calls do nothing.
    void PickUp();
    bool Collected() const { return collected_; }

    // The instance names of the mission collectibles.
    static bool IsCollectible(std::string_view objectName);

private:
    void CountTowardObjective();

    bool collected_ = false;
};

}  // namespace game
