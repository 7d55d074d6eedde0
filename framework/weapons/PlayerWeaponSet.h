#pragma once
// PlayerWeaponSet: the player's weapon order, on the weapon holder ("FPS Weapons"). The
// order holds 13 weapon objects, each with a WeaponHandler: index 0 the unarmed hands,
// index n gun number n (1-11), index 12 the grenade. Only the current weapon's object is
// active. Switching lowers the weapon in hand, raises the new one and takes switchTime;
// the new index is reported through PlayerHooks::onWeaponSwitched as the switch begins.
// A grenade throw (off-hand, or firing the grenade in hand) reports
// PlayerHooks::onGrenadeThrowBegun as it begins. Aiming zooms the main camera to the
// current weapon's zoomFov and sets PlayerVitals::zoomed.
//
// Hooks: Start (draws firstWeapon), Update (switch and throw input, zoom).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace framework {

struct DamageOutcome;
class LookController;
class PlayerInput;
class PlayerVitals;
class WeaponHandler;

class PlayerWeaponSet : public engine::Component {
public:
    static constexpr int kUnarmed = 0;
    static constexpr int kGrenade = 12;
    static constexpr int kWeaponCount = 13;

    // The weapon objects by index; set by the template.
    std::vector<engine::Handle<engine::SceneObject>> weaponOrder;
    int firstWeapon = 1;         // drawn at Start (the game sets it from the loadout)
    float switchTime = 0.45f;    // seconds from lowering one weapon to the next being up
    float defaultFov = 65.0f;    // field of view when not aiming
    float zoomSpeed = 12.0f;     // 1/s
    float lowerDistance = 0.3f;  // metres a weapon drops out of view while switching

    engine::Handle<PlayerInput> input;    // set by the template, else found at Start
    engine::Handle<PlayerVitals> vitals;  // likewise
    engine::Handle<LookController> look;  // takes the recoil and the finer look of aiming

    // --- state ---
    int currentWeapon = 0;           // index in weaponOrder of the weapon in hand
    double lastSwitchTime = -100.0;  // game time the last switch began
    bool switching = false;
    bool offhandThrowActive = false;  // an off-hand grenade throw is under way
    bool zoomed = false;
    // The last hit the player's shots scored on an enemy (for the HUD's marker and kill
    // notice); `count` goes up with every such hit.
    struct HitReport {
        double time = -100.0;
        bool weakSpot = false;
        bool killed = false;
        int count = 0;
    };
    HitReport lastHit;

    void Start() override;
    void Update() override;

    // The current weapon's handler, or nullptr.
    WeaponHandler* CurrentWeaponHandler() const;
    // The handler at `index`, or nullptr.
    WeaponHandler* HandlerAt(int index) const;
    // Whether the weapon at `index` can be drawn: the hands always; a gun when carried;
    // the grenade when carried and loaded.
    bool Carries(int index) const;

    // Switches to `index`; false when it is not carried, already in hand, or a switch or
    // throw is under way.
    bool SelectWeapon(int index);
    // The next (previous) carried weapon after the current one, wrapping; false if none.
    bool NextWeapon();
    bool PreviousWeapon();
    // An off-hand grenade throw with the weapon in hand kept; false when no grenade is left
    // or a throw or switch is under way.
    bool ThrowGrenade();
    // Reports a throw beginning (the grenade weapon calls this when fired in hand).
    void ReportGrenadeThrow();
    // Records a hit of the weapon in hand that reached an enemy.
    void NoteHit(const DamageOutcome& outcome);
    // How far the weapon in hand is lowered now by a switch, metres (0 when up).
    float LowerAmount() const;

private:
    engine::Routine SwitchRoutine(int from, int to);
    engine::Routine OffhandThrowRoutine();
    bool Step(int direction);
    void ShowOnly(int index);
    void UpdateZoom();
};

}  // namespace framework
