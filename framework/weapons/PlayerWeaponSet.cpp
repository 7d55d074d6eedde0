/*
 * Decides which weapon object is active and runs the timed switch and the off-hand grenade throw
 * as routines. Update turns input into SelectWeapon, Step or ThrowGrenade calls and then settles
 * the zoom for the frame. The flags switching and offhandThrowActive keep the two routines from
 * overlapping, and WeaponHandler::CanFire reads them as well, so a weapon holds its fire
 * meanwhile. lastSwitchTime drives both the lowering motion and the delay before the first shot.
 */
#include "framework/weapons/PlayerWeaponSet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerHooks.h"
#include "framework/player/PlayerInput.h"
#include "framework/player/PlayerVitals.h"
#include "framework/player/WeaponSway.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

void PlayerWeaponSet::Start() {
    if (!input) input = GetWorld().FindObjectOfType<PlayerInput>();
    if (!vitals) vitals = GetWorld().FindObjectOfType<PlayerVitals>();
    if (!look) look = GetWorld().FindObjectOfType<LookController>();
    // A short order only warns, since HandlerAt checks the range and a missing slot simply counts
    // as not carried.
    if (static_cast<int>(weaponOrder.size()) < kWeaponCount) {
        engine::Log::Warn("PlayerWeaponSet on {}: {} weapons in the order, {} expected",
                          Object().Path(), weaponOrder.size(), kWeaponCount);
    }
    int first = firstWeapon;
    if (!Carries(first)) {
        // A loadout naming a gun the player lacks: the first gun carried, else the hands.
        int fallback = kUnarmed;
        // Stops before kGrenade, so a grenade is never drawn as the fallback.
        for (int i = 1; i < kGrenade; ++i) {
            if (Carries(i)) {
                fallback = i;
                break;
            }
        }
        // The hands fail Carries only when the order is empty, which has already been warned
        // about.
        if (first != kUnarmed) {
            engine::Log::Warn("PlayerWeaponSet on {}: first weapon {} is not carried; drawing {}",
                              Object().Path(), first, fallback);
        }
        first = fallback;
    }
    currentWeapon = first;
    // Counts the first draw as a switch, so readyTime must pass before the first shot too.
    lastSwitchTime = Time().GameTime();
    ShowOnly(currentWeapon);
}

WeaponHandler* PlayerWeaponSet::HandlerAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
    const engine::SceneObject* weapon = weaponOrder[index].Get();
    return weapon ? weapon->GetComponent<WeaponHandler>() : nullptr;
}

WeaponHandler* PlayerWeaponSet::CurrentWeaponHandler() const {
    return HandlerAt(currentWeapon);
}

bool PlayerWeaponSet::Carries(int index) const {
    if (index == kUnarmed) return index < static_cast<int>(weaponOrder.size());
    const WeaponHandler* h = HandlerAt(index);
    if (!h) return false;
    // The grenade goes by its count alone; haveWeapon plays no part for it.
    if (index == kGrenade || h->kind == WeaponHandler::Kind::Grenade) return h->ammo > 0;
    return h->haveWeapon;
}

void PlayerWeaponSet::ShowOnly(int index) {
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
        if (engine::SceneObject* weapon = weaponOrder[i].Get()) weapon->SetActive(i == index);
    }
}

bool PlayerWeaponSet::SelectWeapon(int index) {
    if (index == currentWeapon || switching || offhandThrowActive || !Carries(index)) return false;
    const int from = currentWeapon;
    // The index changes before the old weapon has left the view, so CurrentWeaponHandler returns
    // the new weapon for the whole switch. `from` is saved first because the routine still has to
    // show the old one.
    currentWeapon = index;
    StartRoutine("Switch", SwitchRoutine(from, index));
    if (PlayerHooks* hooks = PlayerHooks::Find(GetWorld()); hooks && hooks->onWeaponSwitched)
        hooks->onWeaponSwitched(*this, index);
    return true;
}

engine::Routine PlayerWeaponSet::SwitchRoutine(int from, int to) {
    switching = true;
    lastSwitchTime = Time().GameTime();
    // The old weapon drops out of view, then the new one comes up in its place.
    ShowOnly(from);
    // With switchTime 0.45 the objects swap at 0.225 s, the moment LowerAmount reaches its lowest
    // point and hides the change.
    co_await engine::Wait::Seconds(switchTime * 0.5);
    ShowOnly(to);
    co_await engine::Wait::Seconds(switchTime * 0.5);
    switching = false;
}

float PlayerWeaponSet::LowerAmount() const {
    // Rules out a zero switchTime before the division below. As an example, 0.09 s into a 0.45 s
    // switch t is 0.2, the shape 0.4 and the drop 0.12 m. Past t = 1 the shape is held at 0 until
    // the routine clears the flag.
    if (!switching || switchTime <= 0.0f) return 0.0f;
    const float t = static_cast<float>((Time().GameTime() - lastSwitchTime) / switchTime);
    // Down over the first half, up over the second.
    const float shape = t < 0.5f ? t * 2.0f : std::max(0.0f, 2.0f - t * 2.0f);
    return lowerDistance * shape;
}

bool PlayerWeaponSet::Step(int direction) {
    const int count = static_cast<int>(weaponOrder.size());
    if (count == 0) return false;
    // Cycling goes through the guns; the hands and the grenade only when nothing else is
    // carried (the grenade has its own button).
    for (int k = 1; k < count; ++k) {
        // The second remainder brings negative steps back into range: from gun 1 going back with
        // 13 slots, k = 2 gives -1, which becomes 12 (skipped as the grenade), and k = 3 gives 11.
        const int i = ((currentWeapon + direction * k) % count + count) % count;
        if (i == kUnarmed || i == kGrenade) continue;
        if (Carries(i)) return SelectWeapon(i);
    }
    // With a single gun in hand the loop finds no other, so cycling puts it away; the next step
    // from the hands draws it again.
    if (currentWeapon != kUnarmed) return SelectWeapon(kUnarmed);
    return false;
}

bool PlayerWeaponSet::NextWeapon() {
    return Step(1);
}
bool PlayerWeaponSet::PreviousWeapon() {
    return Step(-1);
}

void PlayerWeaponSet::ReportGrenadeThrow() {
    if (PlayerHooks* hooks = PlayerHooks::Find(GetWorld()); hooks && hooks->onGrenadeThrowBegun)
        hooks->onGrenadeThrowBegun(*this);
}

bool PlayerWeaponSet::ThrowGrenade() {
    WeaponHandler* grenade = HandlerAt(kGrenade);
    if (!grenade || grenade->ammo <= 0 || offhandThrowActive || switching) return false;
    // A grenade in hand goes through Fire, which reports the throw and takes the grenade from the
    // count itself; the off-hand routine does both on its own.
    if (currentWeapon == kGrenade) return grenade->Fire();
    StartRoutine("OffhandThrow", OffhandThrowRoutine());
    return true;
}

engine::Routine PlayerWeaponSet::OffhandThrowRoutine() {
    offhandThrowActive = true;
    ReportGrenadeThrow();
    co_await engine::Wait::Seconds(0.25);  // the wind-up: the grenade leaves the hand here
    // Looked up again after the wait, because the handler or its last grenade may have gone during
    // the wind-up.
    if (WeaponHandler* grenade = HandlerAt(kGrenade); grenade && grenade->ammo > 0) {
        grenade->ThrowGrenade();
        // WeaponHandler::ThrowGrenade neither checks nor lowers the count, so each caller has to.
        --grenade->ammo;
    }
    // Keeps switches, shots and further throws locked out until 0.6 s after the start.
    co_await engine::Wait::Seconds(0.35);
    offhandThrowActive = false;
}

void PlayerWeaponSet::Update() {
    PlayerInput* in = input.Get();
    if (in) {
        in->Refresh();
        if (in->nextWeaponPressed) NextWeapon();
        if (in->previousWeaponPressed) PreviousWeapon();
        // Zero means no slot was pressed, so the hands cannot be picked this way.
        if (in->selectSlotPressed > 0) SelectWeapon(in->selectSlotPressed);
        if (in->grenadePressed && currentWeapon != kGrenade) ThrowGrenade();
    }
    UpdateZoom();
}

void PlayerWeaponSet::UpdateZoom() {
    const WeaponHandler* h = CurrentWeaponHandler();
    const PlayerInput* in = input.Get();
    // A switch or a reload drops the zoom even while aim is held, and it returns by itself
    // afterwards. When zoomed is true h is not null, which the uses below rely on.
    zoomed = in && in->aimHeld && h && h->kind == WeaponHandler::Kind::Gun && h->zoomFov > 0.0f &&
             !switching && !h->reloading;
    if (PlayerVitals* v = vitals.Get()) v->zoomed = zoomed;
    if (auto* sway = Object().GetComponent<WeaponSway>()) sway->zoomed = zoomed;
    const float fov = zoomed ? h->zoomFov : defaultFov;
    // Slows the look in step with the narrower view: a zoomFov of 39 against 65 gives 0.6.
    if (LookController* l = look.Get())
        l->zoomScale = zoomed && defaultFov > 0.0f ? h->zoomFov / defaultFov : 1.0f;
    const float dt = Time().DeltaTime();
    if (engine::Camera* camera = engine::Camera::Main(GetWorld()); camera && dt > 0.0f) {
        const float current = camera->FieldOfView();
        // Closes a share of the gap each frame, 0.2 of it at 60 frames a second with zoomSpeed 12.
        // The cap at 1 keeps a long frame from overshooting the target.
        camera->SetFieldOfView(current + (fov - current) * std::min(1.0f, zoomSpeed * dt));
    }
}

// Called once per ray that reaches an enemy, so one shot with several pellets can raise count more
// than once.
void PlayerWeaponSet::NoteHit(const DamageOutcome& outcome) {
    lastHit.time = Time().GameTime();
    lastHit.weakSpot = outcome.weakSpot;
    lastHit.killed = outcome.killed;
    ++lastHit.count;
}

}  // namespace framework
