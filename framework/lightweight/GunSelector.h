#pragma once
// GunSelector: the lightweight weapon set's weapon list, on the player. One object of the
// list is active: the weapon in hand. Selecting another, by index or with the "NextWeapon"
// button (the number keys pick by place, 1 the first), sends "doRetract" to the weapon in
// hand, waits `retractTime` while it goes away, swaps the objects, and sends "doNormal" to
// the new one, which draws itself. The weapon first in hand readies itself at its start.
//
// It also keeps what the weapons share: the grenades carried and the time of the last throw
// (one gap for all of them), the ammunition shown for the weapon in hand (a weapon that uses
// none says so once), the aiming reticle, and the last shot fired, which the NPCs listen for.
//
// Hooks: Start (shows the weapon in hand only), Update (the switch input). Talks to
// PlayerInput on its object and to its weapons through the named messages.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace framework {

class PlayerInput;

class GunSelector : public engine::Component {
public:
    // --- settings ---
    std::vector<engine::Handle<engine::SceneObject>> weapons;  // set by the template
    float retractTime = 0.35f;  // seconds from "doRetract" to the new weapon's "doNormal"
    engine::Handle<engine::SceneObject> aimReticle;  // optional

    // --- state ---
    int currentWeapon = 0;  // index in `weapons` of the weapon in hand
    bool switching = false;
    int grenades = 0;
    double lastGrenadeTime = -100.0;  // time since the level loaded of the last throw
    int currentAmmo = 0;              // rounds shown for the weapon in hand
    int spareAmmo = 0;
    double lastShotTime = -100.0;  // game time of the last shot of a gun of the set
    bool lastShotSilenced = false;
    int shotsFired = 0;

    void Start() override;
    void Update() override;

    engine::SceneObject* CurrentWeapon() const;
    // Begins a switch to `index`; false when it is in hand already, out of range, gone, or a
    // switch is under way.
    bool SelectWeapon(int index);
    // The next weapon of the list after the one in hand, wrapping.
    bool NextWeapon();

    // The weapon in hand counts `ammo` rounds; below 0 it uses none (kept for that weapon).
    void InitializeCurrentWeaponAmmo(int ammo);
    // Whether the weapon in hand shows an ammunition count.
    bool ShowsAmmo() const;
    void ShowAim(bool shown);
    // A gun of the set fired a shot now.
    void ReportShot(bool silenced);

private:
    engine::Routine Switch(int to);
    void ShowOnly(int index);

    engine::Handle<PlayerInput> input_;
    std::vector<bool> noAmmo_;
};

}  // namespace framework
