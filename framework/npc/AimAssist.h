#pragma once
// AimAssist: the player's aim help on a touch screen. While the crosshair crosses an enemy
// agent (of a faction hostile to the player's, not a captive) that is in the current
// gun's range and in line of sight, the look slows (LookController::assistScale), and a
// moving target is followed a little (assistTurn: a share of how far it moved across the
// view since the last frame, capped, so the view never snaps). It never pulls toward a
// target: without input and with a still target the view stays. An enemy behind cover
// (the gun's own ray meets something else first) is not there for it. Off leaves the look
// exactly as it is.
//
// Auto-fire: while the crosshair rests on such an enemy (within its body, not the wider
// assist cone), the gun fires through PlayerInput::autoFire at its own rate and recoil;
// never with a grenade or bare hands in hand.
//
// It sits on the camera rig beside the LookController; the player's input and weapon set
// are found in the scene when not set. Hooks: Start (finds them), LateUpdate (chooses the target;
// the look reads the result in the next frame's Update), OnDisable (lets go).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

class LookController;
class NpcAgent;
class PlayerInput;
class PlayerWeaponSet;

class AimAssist : public engine::Component {
public:
    enum class Level { Off, Low, High };
    Level level = Level::Off;
    bool autoFire = false;

    static constexpr int kPlayerFaction = 1;
    static constexpr float kBodyRadius = 0.45f;  // metres around an agent's aim point
    // The assist cone is the body's angular size times this, at least kMinConeDegrees.
    static constexpr float kConeFactor = 2.0f;
    static constexpr float kMinConeDegrees = 2.0f;
    static constexpr float kMaxFollowDegrees = 1.5f;  // per frame

    engine::Handle<LookController> look;
    engine::Handle<PlayerInput> input;
    engine::Handle<PlayerWeaponSet> weapons;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The agent the crosshair crosses now, nullptr when none.
    NpcAgent* Target() const { return target_.Get(); }

private:
    void LetGo();

    engine::Handle<NpcAgent> target_;
    glm::vec2 lastAngles_{0.0f};  // the target's yaw and pitch from the eye, last frame
};

}  // namespace framework
