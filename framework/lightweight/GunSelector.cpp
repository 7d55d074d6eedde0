/*
 * Keeps one weapon object active and moves between weapons through a timed routine. Update turns
 * input into SelectWeapon or NextWeapon, and a selection that is accepted runs Switch; `switching`
 * spans that routine and refuses further selections until the new weapon has been told to draw.
 * Guns read that flag and the grenade count here and write back their ammunition and shots, so
 * this component holds the state they share.
 */
#include "framework/lightweight/GunSelector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/player/PlayerInput.h"

namespace framework {

void GunSelector::Start() {
    input_ = Object().GetComponent<PlayerInput>();
    // Resizing keeps entries already set by a weapon that reported before this Start; new ones
    // begin as false, meaning the weapon shows ammunition.
    noAmmo_.resize(weapons.size(), false);
    ShowOnly(currentWeapon);
}

engine::SceneObject* GunSelector::CurrentWeapon() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(currentWeapon)].Get();
}

void GunSelector::ShowOnly(int index) {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        if (engine::SceneObject* weapon = weapons[static_cast<std::size_t>(i)].Get())
            weapon->SetActive(i == index);
    }
}

void GunSelector::Update() {
    PlayerInput* input = input_.Get();
    if (!input) return;
    input->Refresh();
    if (input->nextWeaponPressed) NextWeapon();
    // Slots count from 1 and 0 means no key, so slot 1 selects index 0.
    if (input->selectSlotPressed > 0) SelectWeapon(input->selectSlotPressed - 1);
}

bool GunSelector::SelectWeapon(int index) {
    // An empty handle is refused like a bad index, which lets NextWeapon step past weapons that
    // are gone.
    if (switching || index == currentWeapon || index < 0 ||
        index >= static_cast<int>(weapons.size()) || !weapons[static_cast<std::size_t>(index)])
        return false;
    StartRoutine("Switch", Switch(index));
    return true;
}

bool GunSelector::NextWeapon() {
    const int count = static_cast<int>(weapons.size());
    // Stops short of a full turn, so the weapon in hand is not tried: with 3 weapons and index 2
    // in hand it tries 0, then 1. An empty list or a single weapon gives false.
    for (int k = 1; k < count; ++k) {
        if (SelectWeapon((currentWeapon + k) % count)) return true;
    }
    return false;
}

engine::Routine GunSelector::Switch(int to) {
    switching = true;
    if (engine::SceneObject* held = CurrentWeapon()) held->SendMessage("doRetract");
    co_await engine::Wait::Seconds(retractTime);
    // The index changes only after the wait, so until then CurrentWeapon is still the one going
    // away. The new object is made active before it is sent "doNormal".
    currentWeapon = to;
    ShowOnly(to);
    ShowAim(true);  // a weapon without sights hides it again as it draws
    if (engine::SceneObject* drawn = CurrentWeapon()) drawn->SendMessage("doNormal");
    switching = false;
}

void GunSelector::InitializeCurrentWeaponAmmo(int ammo) {
    if (currentWeapon < 0) return;
    const auto index = static_cast<std::size_t>(currentWeapon);
    // A weapon may report before Start has sized the list, so it grows here as needed.
    if (noAmmo_.size() <= index) noAmmo_.resize(index + 1, false);
    noAmmo_[index] = ammo < 0;
    currentAmmo = ammo < 0 ? 0 : ammo;
}

bool GunSelector::ShowsAmmo() const {
    const auto index = static_cast<std::size_t>(currentWeapon);
    // An index of -1 casts to a huge value, but the sign test comes first and the size test guards
    // the lookup. A weapon that has not reported counts as showing ammunition.
    return currentWeapon >= 0 && !(index < noAmmo_.size() && noAmmo_[index]);
}

void GunSelector::ShowAim(bool shown) {
    if (engine::SceneObject* reticle = aimReticle.Get()) reticle->SetActive(shown);
}

void GunSelector::ReportShot(bool silenced) {
    lastShotTime = Time().GameTime();
    lastShotSilenced = silenced;
    ++shotsFired;
}

}  // namespace framework
