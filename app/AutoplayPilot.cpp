/*
 * Turns what the minimap and a sight ray show into stick and button input, one turn at a time. Fly
 * works down a list of priorities, and the first branch that takes over the controls returns:
 * fetching a pickup when out of rounds, shooting, mission targets, errands, then walking to the
 * enemy. Healing, reloading and switching guns come before these and do not use up the turn.
 * Walking shares one cached path, and triggerDown_ has to mirror the Fire button wherever that is
 * set, here and in the demolition helper.
 */
#include "app/AutoplayPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "app/PilotHands.h"
#include "app/PilotLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "framework/services/MinimapMarkers.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace app {

namespace {

constexpr float kChestHeight = 1.3f;
constexpr float kCornerReached = 0.8f;
constexpr double kReplanEvery = 1.0;

}  // namespace

// True only when every part is found; the methods that take a Rig use its pointers unchecked.
// After false the rig may be half filled.
bool AutoplayPilot::FindRig(Rig& rig) const {
    engine::World& world = GetWorld();
    rig.player = world.FindWithTag("Player");
    if (!rig.player) return false;
    rig.vitals = rig.player->GetComponent<framework::PlayerVitals>();
    if (engine::SceneObject* fps = world.Find("FPS Weapons"))
        rig.weapons = fps->GetComponent<framework::PlayerWeaponSet>();
    rig.camera = world.FindWithTag("MainCamera");
    if (rig.camera && rig.camera->Parent())
        rig.look = rig.camera->Parent()->GetComponent<framework::LookController>();
    return rig.vitals && rig.weapons && rig.camera && rig.look;
}

bool AutoplayPilot::InView(const Rig& rig, engine::SceneObject& enemy) const {
    return Sees(rig, enemy, enemy.transform.Position() + glm::vec3(0, kChestHeight, 0));
}

bool AutoplayPilot::Sees(const Rig& rig, engine::SceneObject& object, glm::vec3 point) const {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!physics) return false;
    glm::vec3 eye = rig.camera->transform.Position();
    glm::vec3 d = point - eye;
    float distance = glm::length(d);
    if (distance < 1e-3f) return true;
    // The ray runs half a unit past the point, so a surface just behind it is still hit. Hitting
    // nothing counts as not seen.
    auto hit = physics->Raycast(eye, d / distance, distance + 0.5f);
    if (!hit || !hit->object) return false;
    return hit->object == &object || hit->object->IsDescendantOf(object);
}

engine::SceneObject* AutoplayPilot::ChooseTarget(const Rig& rig, bool& visible) const {
    glm::vec3 me = rig.player->transform.Position();
    engine::SceneObject* best = nullptr;
    float bestScore = 1e30f;
    visible = false;
    const auto* markers = framework::MinimapMarkers::Find(GetWorld());
    if (!markers) return nullptr;
    for (framework::MinimapMarker* marker : markers->All()) {
        if (marker->kind != framework::MinimapMarker::Kind::Enemy || !marker->Shown()) continue;
        engine::SceneObject& enemy = marker->Object();
        bool seen = InView(rig, enemy);
        // Someone in view beats anyone behind a wall; then the nearest.
        float score = glm::distance(me, enemy.transform.Position()) + (seen ? 0.0f : 1000.0f);
        // An enemy in view at 60 scores 60 and a hidden one at 5 scores 1005, so the visible one
        // wins. A hidden one can still be returned, with `visible` false.
        if (score < bestScore) {
            bestScore = score;
            best = &enemy;
            visible = seen;
        }
    }
    return best;
}

engine::SceneObject* AutoplayPilot::NearestPickup(const Rig& rig) const {
    const glm::vec3 me = rig.player->transform.Position();
    engine::SceneObject* best = nullptr;
    float bestDistance = 1e30f;
    for (auto* marker : GetWorld().FindObjectsOfType<framework::MinimapMarker>()) {
        if (marker->kind != framework::MinimapMarker::Kind::Pickup || !marker->Shown()) continue;
        const float distance = glm::distance(me, marker->GetTransform().Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &marker->Object();
        }
    }
    return best;
}

bool AutoplayPilot::OutOfRounds(const Rig& rig) const {
    for (int i = 0; i < framework::PlayerWeaponSet::kWeaponCount; ++i) {
        const framework::WeaponHandler* gun = rig.weapons->HandlerAt(i);
        // Rounds in reserve count: a gun with 0 loaded and 30 spare is not out.
        if (gun && gun->kind == framework::WeaponHandler::Kind::Gun && gun->haveWeapon &&
            gun->bulletsLeft + gun->ammo > 0)
            return false;
    }
    return true;
}

void AutoplayPilot::Walk(const Rig& rig, engine::SceneObject& target) {
    Walk(rig, target.transform.Position(), &target);
}

void AutoplayPilot::Walk(const Rig& rig, glm::vec3 destination, const engine::SceneObject* key) {
    engine::World& world = GetWorld();
    auto* nav = world.System<engine::NavWorld>();
    auto* input = world.System<engine::Input>();
    if (!nav || !input) return;
    const double now = Time().GameTime();
    glm::vec3 me = rig.player->transform.Position();
    // Plans again when the path is over a second old, used up, or leads to something else, so a
    // moving target is followed on a slightly stale path. An empty path counts as used up: it is
    // sought anew on each call while the walk heads straight for the destination.
    if (now - pathTime_ > kReplanEvery || corner_ >= path_.size() || target_ != key) {
        path_ = nav->FindPath(me, destination);
        corner_ = path_.size() > 1 ? 1 : 0;
        pathTime_ = now;
        target_ = key;
    }
    // Measured on the ground plane, so a height difference cannot keep a corner from counting as
    // reached. Several close corners can be passed in one turn.
    while (corner_ < path_.size() &&
           glm::length(glm::vec2(path_[corner_].x - me.x, path_[corner_].z - me.z)) <
               kCornerReached)
        ++corner_;
    glm::vec3 goal = corner_ < path_.size() ? path_[corner_] : destination;
    float yawError = 0, pitchError = 0;
    // Raises the goal to eye height so the view stays level: goal height 2 and camera height 3.7
    // add 1.7.
    Aim(rig, goal + glm::vec3(0, rig.camera->transform.Position().y - goal.y, 0), yawError,
        pitchError);

    // Stuck against something: step sideways and hop for a moment, then plan again.
    if (Stuck(now, me, 2.0, 0.5f, true)) pathTime_ = -100.0;
    const bool unsticking = Unsticking(now);
    input->SetAxis("Horizontal", unsticking ? UnstickSide() : 0.0f);
    // Full speed only when facing within 35 degrees of the goal; otherwise it creeps while
    // turning, which keeps it from running wide of the corner.
    input->SetAxis("Vertical", unsticking ? 0.3f : (std::abs(yawError) < 35.0f ? 1.0f : 0.2f));
}

void AutoplayPilot::Idle() {
    LetGo("Fire");
    triggerDown_ = false;
}

void AutoplayPilot::Press(const std::string& button) {
    hands_.Tap(GetWorld(), button);
}

void AutoplayPilot::OnDisable() {
    hands_.Release(GetWorld());
    Idle();
}

void AutoplayPilot::Fly(const Rig& rig, engine::Input& input) {
    const double now = Time().GameTime();
    bool visible = false;
    engine::SceneObject* target = ChooseTarget(rig, visible);
    if (!visible) sighted_ = nullptr;  // seen again later, it takes a fresh reaction
    framework::WeaponHandler* gun = rig.weapons->CurrentWeaponHandler();
    if (gun) shots_ = std::max(shots_, gun->shotsFired);

    if (ReportDue(now)) {
        int enemies = 0;
        if (const auto* markers = framework::MinimapMarkers::Find(GetWorld())) {
            for (const framework::MinimapMarker* m : markers->All())
                enemies += m->kind == framework::MinimapMarker::Kind::Enemy && m->Shown();
        }
        report("bot: t=" + std::to_string(static_cast<int>(Time().TimeSinceLevelLoad())) +
               "s enemies on the map " + std::to_string(enemies) + ", hostages " +
               std::to_string(errands_.HostagesOnMap()) + ", items " +
               std::to_string(errands_.ItemsOnMap()) +
               (errand_ ? std::string(", ") + errand_ : "") + ", health " +
               std::to_string(static_cast<int>(rig.vitals->hitPoints)) + ", shots " +
               std::to_string(shots_));
    }

    if (rig.vitals->hitPoints < lowHealth && useMedikit && now - lastMedikit_ > 3.0) {
        // Set before the attempt, so a failed one also waits 3 seconds before the next.
        lastMedikit_ = now;
        if (useMedikit(GetWorld()) && report) report("bot: medikit used");
    }

    if (!gun || gun->kind != framework::WeaponHandler::Kind::Gun) {
        Press("NextWeapon");
    } else if (!gun->reloading && gun->bulletsLeft == 0 && gun->ammo > 0) {
        Press("Reload");
    } else if (gun->bulletsLeft == 0 && gun->ammo == 0) {
        Press("NextWeapon");
    }

    // Nothing left to fight with: pick up what lies about (a fallen soldier's rifle).
    if (OutOfRounds(rig)) {
        // With no pickup on the map the turn carries on below, toward targets and errands.
        if (engine::SceneObject* pickup = NearestPickup(rig)) {
            input.SetButton("Fire", false);
            triggerDown_ = false;
            Walk(rig, *pickup);
            return;
        }
    }
    // `visible` implies a target, so it is used unchecked. With a range of 50 the pilot shoots
    // from under 40 away.
    if (visible && gun &&
        glm::distance(rig.player->transform.Position(), target->transform.Position()) <
            gun->range * 0.8f) {
        // The offset is drawn once per sighting, so the aim drifts steadily onto the enemy instead
        // of shaking every frame. Changing enemies starts the reaction time over.
        if (target != sighted_) {
            sighted_ = target;
            sightedAt_ = now;
            wobble_ = glm::vec3(Rand().Range(-1.0f, 1.0f), Rand().Range(-0.5f, 0.5f),
                                Rand().Range(-1.0f, 1.0f));
        }
        const glm::vec3 chest = target->transform.Position() + glm::vec3(0, kChestHeight, 0);
        // The offset is an angle: the same share of the distance at any range.
        const float settle =
            1.0f - std::clamp(static_cast<float>(now - sightedAt_) / aimSettle, 0.0f, 1.0f);
        const float distance = glm::distance(rig.camera->transform.Position(), chest);
        // At distance 20, 3 degrees and half the settling time gone, the scale is 20 * 0.052 *
        // 0.5, about 0.52, applied to the random direction. aimSettle must be above zero.
        const glm::vec3 off = wobble_ * (distance * std::tan(glm::radians(aimWobble)) * settle);
        float yawError = 0, pitchError = 0;
        Aim(rig, chest + off, yawError, pitchError);
        input.SetAxis("Horizontal", StrafeSide(now) * strafeStrength);
        input.SetAxis("Vertical", 0.0f);
        const bool onTarget = now - sightedAt_ >= reactionTime && std::abs(yawError) < fireWithin &&
                              std::abs(pitchError) < fireWithin * 1.5f;
        // A semi-automatic gun fires on each press: let go between shots.
        const bool pull = onTarget && (gun->automatic || !triggerDown_);
        input.SetButton("Fire", pull);
        // Remembered for the next turn: with a semi-automatic gun held on target, Fire goes down,
        // up, down on successive turns.
        triggerDown_ = pull;
        Progressed(now, rig.player->transform.Position());
        return;
    }
    // Infinity means no enemy is known, which lets the demolition helper walk to a distant target;
    // a finite distance limits it to targets in view and in reach.
    const float enemyDistance =
        target ? glm::distance(rig.player->transform.Position(), target->transform.Position())
               : std::numeric_limits<float>::infinity();
    // When Act returns true it has set the controls itself; when false it has touched none.
    if (!visible && demolition_.Act(*this, enemyDistance)) return;
    // Fire may still be held from the last turn's shooting, and Walk does not release it.
    input.SetButton("Fire", false);
    triggerDown_ = false;
    const glm::vec3 me = rig.player->transform.Position();
    auto errand = errands_.Next(GetWorld(), me, now, Time().TimeSinceLevelLoad(), target);
    // Only the pointer is kept, and a later turn's progress line reads it, so the text must
    // outlive this turn.
    errand_ = errand ? errand->what : nullptr;
    if (errand) {
        if (errand->use) Press("Use");
        if (!errand->hold) {
            Walk(rig, errand->point, errand->key);
            return;
        }
        // Beside it: look at it and stand.
        float yawError = 0, pitchError = 0;
        Aim(rig, errand->point + glm::vec3(0, kChestHeight, 0), yawError, pitchError);
        input.SetAxis("Horizontal", 0.0f);
        input.SetAxis("Vertical", 0.0f);
        Progressed(now, me);
        return;
    }
    if (!target) {
        Idle();
        return;
    }
    // The enemy is known but hidden, or in view and too far to shoot: close the distance.
    Walk(rig, *target);
}

}  // namespace app
