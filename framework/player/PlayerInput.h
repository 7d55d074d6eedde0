#pragma once
// PlayerInput: the player's actions for this frame, read from the named virtual axes and
// buttons of engine::Input, which the on-screen controls (framework::TouchInput) and, on
// desktop, the keyboard and mouse feed alike. Everything the player framework and the
// game's camera read of the player's intent is here, as plain fields.
//
// Hooks: OnCreate (defines the action names Input lacks), Update (refresh). Readers that
// may run earlier in the frame call Refresh() first; it reads once per frame.
#include <string>

#include "engine/core/Component.h"

namespace framework {

class PlayerInput : public engine::Component {
public:
    // The names read; content may point them elsewhere.
    struct Names {
        std::string moveX = "Horizontal";
        std::string moveY = "Vertical";
        std::string lookX = "Look X";  // written by the touch look area
        std::string lookY = "Look Y";
        std::string padLookX = "Pad Look X";  // a game controller's look stick (engine::Input)
        std::string padLookY = "Pad Look Y";
        std::string fire = "Fire";
        std::string aim = "Aim";
        std::string jump = "Jump";
        std::string crouch = "Crouch";
        std::string prone = "Prone";
        std::string sprint = "Run";
        std::string leanLeft = "LeanLeft";
        std::string leanRight = "LeanRight";
        std::string melee = "Melee";
        std::string grenade = "ThrowGrenade";
        std::string use = "Use";
        std::string reload = "Reload";
        std::string toggleCamera = "ToggleCamera";
        std::string nextWeapon = "NextWeapon";
        std::string previousWeapon = "PreviousWeapon";
    };
    Names names;
    // False: every action reads idle (a cut-scene, the player's death).
    bool inputEnabled = true;
    // Written by AimAssist's auto-fire: the trigger is held (and pressed each frame, so a
    // semi-automatic gun fires at its own rate) while the crosshair rests on an enemy.
    bool autoFire = false;
    // Look axis units per second at a full push of a pad's look stick.
    float padLookSpeed = 60.0f;

    // --- this frame ---
    float moveX = 0.0f;  // -1 left .. 1 right
    float moveY = 0.0f;  // -1 back .. 1 forward
    float lookX = 0.0f;  // look axis units this frame (the look controller scales them)
    float lookY = 0.0f;
    bool fireHeld = false;
    bool firePressed = false;  // went down this frame
    bool aimHeld = false;
    bool jumpPressed = false;
    bool crouchPressed = false;
    bool pronePressed = false;
    bool sprintHeld = false;
    bool leanLeftHeld = false;
    bool leanRightHeld = false;
    bool meleePressed = false;
    bool grenadeHeld = false;
    bool grenadePressed = false;
    bool usePressed = false;
    bool reloadPressed = false;
    bool toggleCameraPressed = false;
    bool toggleCameraHeld = false;
    bool nextWeaponPressed = false;
    bool previousWeaponPressed = false;
    // Desktop: gun number keys 1-9 and 0 (10), -1 when none went down this frame.
    int selectSlotPressed = -1;

    void OnCreate() override;
    void Update() override;

    // Reads the actions of the current frame, once per frame.
    void Refresh();

private:
    void Clear();
    long long readFrame_ = -1;
};

}  // namespace framework
