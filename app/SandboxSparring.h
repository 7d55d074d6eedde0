#pragma once
// SandboxSparring: the range's sparring partner: every few seconds it "shoots" the player
// from the next side in turn (front, right, back, left), the way an enemy bullet would:
// it sets that side's hit flag and then damages the player, so the pain edge of that side
// shows. It keeps the four flags the sandbox's hooks hand to PlayerVitals, and patches the
// player up when the hit points run low, so the range never ends.
//
// Hooks: Start (the routine).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/player/PlayerHooks.h"

namespace framework {
class PlayerVitals;
}

namespace app {

class SandboxSparring : public engine::Component {
public:
    float interval = 3.0f;  // seconds between hits
    float damage = 8.0f;
    std::array<bool, 4> flags{};  // by framework::HitSide
    engine::Handle<framework::PlayerVitals> player;
    int hitsGiven = 0;

    void Start() override;
    bool Consume(framework::HitSide side);

private:
    engine::Routine Spar();
};

}  // namespace app
