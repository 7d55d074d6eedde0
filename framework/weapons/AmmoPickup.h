#pragma once
// AmmoPickup: rounds lying about (a dropped rifle, a crate) that the player takes by
// walking over them: every gun the player carries gains `magazines` of its own magazines
// of spare rounds, and the pickup is gone. One left where nobody comes for it goes after
// `lifetime` seconds, so a long fight does not pile them up.
//
// Hooks: Start (finds the player by its tag, starts the lifetime), Update (the player's
// distance). Reads PlayerVitals (its weapon holder) and PlayerWeaponSet.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace framework {

class AmmoPickup : public engine::Component {
public:
    int magazines = 1;
    float radius = 1.5f;     // metres across the ground from the player's feet
    float lifetime = 60.0f;  // seconds; 0: it stays

    void Start() override;
    void Update() override;

    // Gives the rounds to the player's guns and removes the pickup; once.
    void Take(engine::SceneObject& player);
    bool Taken() const { return taken_; }

private:
    engine::Handle<engine::SceneObject> player_;
    bool taken_ = false;
};

}  // namespace framework
