/*
 * Runs a soldier as two routines and a per-frame update that share its fields. Watch calls
 * Perceive at an interval, which records the contact it fights, the lead it could look into and
 * whether it is under fire; Alert and ApplyDamage write there too. Live asks Choose to turn that
 * knowledge into one mode and runs the routine for it, whose waits through Hold and WaitToArrive
 * end once Choose answers differently. Update turns and poses the body from the flags these leave.
 * SpawnNPC has to run to start both routines, and Die ends them.
 */
#include "framework/npc/TacticalAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/lightweight/PlayerMovement.h"
#include "framework/npc/CoverFinder.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/NpcRemains.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/NpcSpawnPoint.h"
#include "framework/npc/PatrolPoint.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/player/PlayerMotor.h"

namespace framework {

namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// A target out of sight this long still counts as the fight going on (it ducked).
constexpr double kBriefLoss = 2.0;
// Seconds without sight of the target before a soldier in cover goes from fighting to searching;
// outside cover Choose uses kBriefLoss.
constexpr double kCoverPatience = 6.0;
// A sighting after a gap this long needs the reaction time again.
constexpr double kFreshSighting = 1.5;
// Seconds between two calls to allies. SeeContact asks for one on every pass with the target in
// view, so this sets the pace.
constexpr double kAllyCallInterval = 2.0;
constexpr float kAlertedHalfCone = 120.0f;   // degrees either side of the facing
constexpr float kThreatEyeAboveAim = 0.35f;  // metres from a target's chest to its eyes
constexpr float kSoldierMass = 75.0f;
// A soldier just put into the level takes a moment before it reacts to anything.
constexpr double kSpawnGrace = 0.5;
// A walk to a point that takes longer than this is stuck: it picks the next one.
constexpr double kLegTimeout = 60.0;

// Drops the height, so that distances and headings are measured on the ground.
glm::vec3 Flat(glm::vec3 v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

float FlatAngle(glm::vec3 a, glm::vec3 b) {
    a = Flat(a);
    b = Flat(b);
    const float la = glm::length(a), lb = glm::length(b);
    // A vector pointing straight up or down has no heading. It counts as dead ahead, which also
    // avoids a division by zero.
    if (la < 1e-5f || lb < 1e-5f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// A ray may strike a collider on a child object, such as a limb, so descendants count as the
// owner.
bool IsOf(const engine::SceneObject& hit, const engine::SceneObject& owner) {
    return &hit == &owner || hit.IsDescendantOf(owner);
}

}  // namespace

// --- lifecycle ---

void TacticalAgent::OnCreate() {
    if (!model) model = Object().FindChild("Model");
    if (!gunModel && model) gunModel = model->FindChild("Gun");
    nav_ = Object().GetComponent<engine::NavAgent>();
    gun_ = Object().GetComponent<NpcGun>();
    if (!nav_)
        engine::Log::Warn("TacticalAgent on {}: no NavAgent; the soldier cannot move",
                          Object().Path());
    if (!gun_)
        engine::Log::Warn("TacticalAgent on {}: no NpcGun; the soldier cannot shoot",
                          Object().Path());
    // A positive health set on the component wins; otherwise the difficulty supplies it.
    if (!(health > 0.0f)) health = difficulty.health;
    maxHealth_ = health;
    // eyeHeight changes with the stance, so the standing value is kept for SetCrouched and
    // FindCover to work from.
    standEyeHeight_ = eyeHeight;
    if (model) modelRest_ = model->transform.LocalPosition();
    // The damage is scaled in place, so this may run only once per gun: 20 becomes 13 at the
    // default scale of 0.65, and a second pass would make it 8.45. Bullets of faction 1 do not
    // harm the player.
    if (gun_) {
        gun_->bullet.shooterFaction = factionNum;
        gun_->bullet.harmsPlayer = factionNum != 1;
        gun_->bullet.damage *= difficulty.damageScale;
    }
    if (engine::SceneObject* m = model.Get()) {
        legLeft_ = m->FindChild("HipL");
        legRight_ = m->FindChild("HipR");
    }
    home_ = GetTransform().Position();
}

void TacticalAgent::OnEnable() {
    // Taken again on enabling, so a soldier moved before it is switched on guards the place where
    // it now stands.
    home_ = GetTransform().Position();
    // An agent with `spawned` set relies on an explicit SpawnNPC call, as NpcSpawnPoint makes once
    // the route is filled in.
    if (!spawned) SpawnNPC();
}

void TacticalAgent::Start() {
    // A soldier killed before its Start must not join the roster, since Die has already done the
    // unregistering.
    if (!dead_) roster_ = JoinRoster();
}

void TacticalAgent::Update() {
    if (dead_) return;
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;

    // Facing: the target while fighting, a chosen direction while looking about, else the
    // way the navigation carries it.
    const bool faceContact = mode_ == Mode::Combat && HasContact();
    const bool turning = faceContact || faceGoal_;
    // Only one side may set the rotation: while this method turns the soldier, the navigation must
    // not.
    if (nav_) nav_->updateRotation = !turning;
    if (turning) {
        // Uses the place where the target was last seen, not where it is, so a soldier does not
        // track a hidden enemy through a wall.
        const glm::vec3 goal = faceContact ? contact_.lastSeen : facingGoal_;
        const glm::vec3 to = Flat(goal - GetTransform().Position());
        if (glm::length(to) > 1e-3f) {
            const glm::vec3 f = GetTransform().Forward();
            const float current = glm::degrees(std::atan2(f.x, f.z));
            const float wanted = glm::degrees(std::atan2(to.x, to.z));
            // Brings the difference into -180 to 180 degrees, so it turns the short way. From 170
            // to -170 the plain difference is -340, which becomes 20.
            const float turn = std::remainder(wanted - current, 360.0f);
            // The largest turn allowed this frame. Burst waits until the soldier faces its target,
            // so turnSpeed also delays the first shot at an enemy behind it.
            const float most = turnSpeed * dt;
            const float yaw = current + std::clamp(turn, -most, most);
            GetTransform().SetRotation(engine::Transform::FromEuler(glm::vec3(0.0f, yaw, 0.0f)));
        }
    }

    // Stance: the model sinks behind cover.
    const float goal = crouched_ ? 1.0f : 0.0f;
    // Four units a second: going fully down or up takes a quarter of a second.
    const float step = 4.0f * dt;
    crouchAmount_ += std::clamp(goal - crouchAmount_, -step, step);
    // The position is built from modelRest_ afresh each frame, so crouch and flinch offsets never
    // add up over time.
    PoseFlinch(modelRest_ - kUp * (crouchDrop * crouchAmount_));
    Gait(dt);
}

// Records where a round struck, in the soldier's own frame, and does no damage itself. PoseFlinch
// animates from the record and Die picks the fall from it, so for a killing round this has to be
// called before ApplyDamage; once dead_ is set it returns at once.
void TacticalAgent::NoteHit(HitZone::Part part, glm::vec3 point, glm::vec3 direction) {
    if (dead_) return;
    const engine::Transform& t = GetTransform();
    glm::vec3 along = t.InverseTransformDirection(direction);
    along.y = 0.0f;
    // Without a direction, from in front.
    along = glm::length(along) > 1e-3f ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 local = t.InverseTransformPoint(point);
    // The side is 1 for a hit at or right of the centre line (local x from 0 up) and -1 otherwise.
    // A hit less than 0.85 above the origin is low, which makes a limb hit a leg hit.
    lastHit_ = {part, Time().GameTime(), along, local.x >= 0.0f ? 1.0f : -1.0f, local.y < 0.85f};
}

// Strength of the flinch from 0 to 1, by the age of the last hit. It is 0.5 after 35 ms, 1 at 70
// ms and about 0.37 at 0.19 s. At 0.6 s barely 0.01 is left, so cutting it to 0 there does not
// show.
float TacticalAgent::Flinch() const {
    const float age = static_cast<float>(Time().GameTime() - lastHit_.time);
    if (age < 0.0f || age > 0.6f) return 0.0f;
    // A jerk over 70 ms, then easing back.
    return age < 0.07f ? age / 0.07f : std::exp(-(age - 0.07f) / 0.12f);
}

void TacticalAgent::PoseFlinch(glm::vec3 stance) {
    engine::SceneObject* m = model.Get();
    if (!m) return;
    const float k = Flinch();
    if (k <= 0.0f) {
        m->transform.SetLocalPosition(stance);
        // The rotation is reset only on the first frame after a flinch; from then on this method
        // leaves it alone.
        if (flinchPosed_) m->transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        flinchPosed_ = false;
        return;
    }
    // The model turns about its feet: leaning its top `lean` degrees the way the round went.
    float lean = 0.0f, yaw = 0.0f;
    glm::vec3 shift(0.0f);
    switch (lastHit_.part) {
        case HitZone::Part::Head:
            lean = 15.0f;
            break;
        case HitZone::Part::Torso:
            lean = 9.0f;
            shift = lastHit_.along * 0.05f;
            break;
        case HitZone::Part::Limb:
            if (lastHit_.low) {
                lean = 5.0f;
                shift = glm::vec3(0.0f, -0.12f, 0.0f);  // the leg gives
            } else {
                yaw = 22.0f * lastHit_.side;  // the hit shoulder goes back
            }
            break;
    }
    // `along` is in the soldier's frame, so its z part tips the model about x and its x part about
    // z. A head shot from straight ahead has `along` (0, 0, -1) and at full strength gives a pitch
    // of -15 degrees and no roll.
    const glm::vec3 d = lastHit_.along;
    m->transform.SetLocalPosition(stance + shift * k);
    m->transform.SetLocalRotation(
        engine::Transform::FromEuler(glm::vec3(lean * d.z, yaw, -lean * d.x) * k));
    flinchPosed_ = true;
}

// Sets the joints once, just before Die passes the model to NpcRemains. A joint the model lacks is
// skipped.
void TacticalAgent::PoseDeath(engine::SceneObject& m) {
    // The arms drop slack and a little out, whatever they held.
    if (engine::SceneObject* l = m.FindChild("ShoulderL"))
        l->transform.SetLocalEulerAngles({-15.0f, 0.0f, -35.0f});
    if (engine::SceneObject* r = m.FindChild("ShoulderR"))
        r->transform.SetLocalEulerAngles({-15.0f, 0.0f, 35.0f});
    // A leg shot folds the legs under it; otherwise they stay as they were.
    if (lastHit_.part == HitZone::Part::Limb && lastHit_.low) {
        for (const auto& leg : {legLeft_, legRight_}) {
            if (engine::SceneObject* hip = leg.Get())
                hip->transform.SetLocalEulerAngles({-35.0f, 0.0f, 0.0f});
        }
    }
}

void TacticalAgent::Gait(float dt) {
    engine::SceneObject* left = legLeft_.Get();
    engine::SceneObject* right = legRight_.Get();
    if (!left || !right || !nav_) return;
    const float speed = glm::length(Flat(nav_->Velocity()));
    // The swing grows with speed up to 2 metres a second: 1 gives 16 degrees, 2 or more gives 32.
    const float swing = std::min(speed / 2.0f, 1.0f) * 32.0f;
    // The phase advances with the distance covered, one full cycle per 1.85 metres or so, so the
    // legs keep step with the ground at any speed. The fmod keeps the number small, as a float
    // that only grew would lose precision.
    gaitPhase_ = std::fmod(gaitPhase_ + speed * 3.4f * dt, 6.2831853f);
    const float kneel = 40.0f * crouchAmount_;  // thighs forward when crouched
    const float a = std::sin(gaitPhase_) * swing;
    // The swing has opposite signs on the two legs, while the kneel bends both the same way.
    left->transform.SetLocalEulerAngles(glm::vec3(-kneel + a, 0.0f, 0.0f));
    right->transform.SetLocalEulerAngles(glm::vec3(-kneel - a, 0.0f, 0.0f));
}

// --- NpcAgent ---

void TacticalAgent::SpawnNPC() {
    if (dead_) return;
    // SpawnNPC can be called on a soldier that is already running. Without this a second Watch and
    // Live would work on the same fields beside the first pair.
    StopAllRoutines();
    mode_ = Mode::Idle;
    contact_ = Contact{};
    hasLead_ = false;
    inCover_ = false;
    faceGoal_ = false;
    SetCrouched(false);
    // Perceive does nothing until kSpawnGrace after this time.
    spawnTime_ = Time().GameTime();
    // From counting from 1 to an index from 0; a firstWaypoint of 0 also gives the first point.
    waypoint_ = std::max(0, firstWaypoint - 1);
    backwards_ = false;
    // Only a warning: both routines start all the same, so the soldier still looks, turns and
    // shoots.
    if (nav_ && !nav_->IsOnNavMesh()) nav_->WarnOffMesh("the soldier fights where it stands");
    StartRoutine("Watch", Watch());
    StartRoutine("Live", Live());
}

// Only stores the order; a later call replaces an earlier one. Live takes it up when Choose next
// answers Moving, which it does not while there is a contact, so an order given during a fight
// waits for its end.
void TacticalAgent::GoToPosition(glm::vec3 position, bool run) {
    hasOrder_ = true;
    order_ = position;
    orderRun_ = run;
}

// Ends Watch as well as Live, so the soldier also stops perceiving. Only SpawnNPC starts them
// again.
void TacticalAgent::StopBehaviour() {
    StopAllRoutines();
    if (nav_) {
        nav_->ResetPath();
        nav_->Stop();
    }
    faceGoal_ = false;
}

// --- events ---

void TacticalAgent::Alert(glm::vec3 threat) {
    // An enemy in view outranks a call. Otherwise the call leaves only a lead, not a contact, and
    // is not passed on from here: an ally calls others only once it sees the enemy itself.
    if (dead_ || ContactVisible()) return;
    hasLead_ = true;
    lead_ = threat;
    leadTime_ = Time().GameTime();
    heardPlayer = true;
}

void TacticalAgent::ApplyDamage(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                                engine::Transform* attacker, bool byPlayer) {
    if (dead_ || !(amount > 0.0f)) return;
    health -= amount;
    const double now = Time().GameTime();
    // For three seconds Fight considers cover and CanSee uses the wide cone. The shorter time
    // below widens the aim in FireRound and is as long as the flinch.
    underFireUntil_ = now + 3.0;
    flinchUntil_ = now + 0.6;
    // Tested before the soldier turns on the attacker, since Die destroys the object and nothing
    // after it should run.
    if (health <= 0.0f) {
        Die(attackDirection, 4.0f);
        return;
    }
    // Turn on whoever did it, unless a visible enemy already holds its attention.
    if (!ContactVisible()) {
        NpcRoster* roster = roster_.Get();
        std::optional<NpcRoster::PlayerView> player;
        if (byPlayer && roster) player = roster->Player();
        // The attacker may be a child such as a weapon, so the agent is looked for up through its
        // parents.
        NpcAgent* shooter =
            attacker ? attacker->Object().GetComponentInParent<NpcAgent>() : nullptr;
        if (player) {
            heardPlayer = true;
            // A target it already holds is kept as it is: SetContact would wipe its measured
            // velocity and the time it has been in sight.
            if (contact_.object.Get() != player->object)
                SetContact(*player->object, nullptr, AimPointOf(*player->object, nullptr));
            // The contact is not marked visible, as the soldier has only felt the shot. The fresh
            // time makes Choose answer Combat for kBriefLoss, long enough to turn round and let
            // Perceive find the shooter.
            contact_.lastSeenTime = now;
        } else if (shooter && shooter != this &&
                   NpcRoster::AreEnemies(factionNum, shooter->factionNum)) {
            if (contact_.object.Get() != &shooter->Object())
                SetContact(shooter->Object(), shooter, AimPointOf(shooter->Object(), shooter));
            contact_.lastSeenTime = now;
        } else {
            // With no known enemy behind the hit, the place it came from becomes a lead to look
            // into.
            hasLead_ = true;
            lead_ = attackerPosition;
            leadTime_ = now;
        }
    }
    if (voice && Rand().Value() < 0.35f) {
        if (auto* audio = GetWorld().System<engine::AudioSystem>()) {
            if (auto clip =
                    audio->Clips().Find(Rand().Value() < 0.5f ? "voice_hurt_1" : "voice_hurt_2"))
                voice->PlayOneShot(clip, 0.8f);
        }
    }
}

void TacticalAgent::Die(glm::vec3 direction, float force) {
    // Set before the calls below, so a hit or an alert that comes back from one of them returns at
    // once.
    dead_ = true;
    mode_ = Mode::Dead;
    StopBehaviour();
    engine::World& world = GetWorld();
    // A soldier that dies before Start has no roster handle yet, so the world is asked instead.
    if (NpcRoster* roster = roster_ ? roster_.Get() : NpcRoster::Find(world))
        roster->UnregisterNPC(*this);
    if (NpcSpawnPoint* spawn = spawnPoint.Get()) spawn->Unregister(*this);
    if (voice) voice->Stop();

    // The cry plays at a point in the world, because the soldier's own voice source goes with the
    // object.
    if (auto* audio = world.System<engine::AudioSystem>()) {
        if (auto clip =
                audio->Clips().Find(Rand().Value() < 0.5f ? "voice_death_1" : "voice_death_2"))
            engine::AudioSource::PlayClipAtPoint(world, clip, EyePoint(), 0.8f);
    }
    if (engine::SceneObject* m = model.Get()) {
        // Posed before Leave takes the model over, while the leg handles and the last hit are
        // still at hand.
        PoseDeath(*m);
        NpcRemains::Settings settings;
        if (glm::length(direction) > 1e-4f) settings.push = glm::normalize(direction) * force;
        // A head shot throws it back hard; a leg shot lets it sag and fold.
        const bool recent = Time().GameTime() - lastHit_.time < 0.05;
        if (recent && lastHit_.part == HitZone::Part::Head) {
            settings.push *= 1.5f;
            settings.spin = 3.8f;
        } else if (recent && lastHit_.part == HitZone::Part::Limb && lastHit_.low) {
            settings.push *= 0.5f;
            settings.spin = 1.8f;
        }
        settings.mass = kSoldierMass;
        settings.removalDelay = bodyRemovalDelay;
        body_ = &NpcRemains::Leave(*m, std::move(settings)).Object();
    }
    // Runs after body_ is set and before the object is destroyed, so the hook can still use both.
    if (NpcHooks* hooks = NpcHooks::Find(world); hooks && hooks->onSoldierDeath)
        hooks->onSoldierDeath(*this);
    world.Destroy(&Object());
}

// --- perception ---

glm::vec3 TacticalAgent::EyePoint() const {
    // Follows the current eyeHeight, so a soldier crouched behind cover also sees from lower down.
    return GetTransform().Position() + GetTransform().Up() * eyeHeight;
}

glm::vec3 TacticalAgent::AimPointOf(const engine::SceneObject& target, const NpcAgent* npc) const {
    // Lowered by a quarter of the eye height: 0.4 metres for eyes at 1.6.
    if (npc) return npc->AimPoint() - kUp * (0.25f * npc->eyeHeight);
    // For a player the point follows the capsule, so it sinks when the capsule shrinks. A capsule
    // 1.8 tall is aimed at 0.45 above its centre, 1.35 above its foot. A target with neither
    // component gets a point 1.2 above its origin.
    if (const auto* motor = target.GetComponent<PlayerMotor>()) {
        if (const engine::CharacterController* body = motor->bodyCapsule.Get())
            return body->WorldCenter() + kUp * (0.25f * motor->CapsuleHeight());
    }
    if (const auto* movement = target.GetComponent<PlayerMovement>()) {
        if (const engine::CharacterController* body = movement->body.Get())
            return body->WorldCenter() + kUp * (0.25f * body->height);
    }
    return target.transform.Position() + kUp * 1.2f;
}

bool TacticalAgent::CanSee(const engine::SceneObject& target, glm::vec3 aimPoint,
                           bool alerted) const {
    const glm::vec3 eye = EyePoint();
    const glm::vec3 line = aimPoint - eye;
    const float distance = glm::length(line);
    if (distance > sightRange) return false;
    if (distance < 1e-3f) return true;
    // An alerted soldier is looking about: its cone widens, but it still has a back.
    const float halfCone =
        alerted ? std::max(viewAngle * 0.5f, kAlertedHalfCone) : viewAngle * 0.5f;
    // The angle is taken on the ground, so an enemy on a roof or down a slope is not lost for its
    // height.
    if (FlatAngle(GetTransform().Forward(), line) > halfCone) return false;
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    // Without physics nothing can block the view.
    if (!physics) return true;
    physics->RaycastAll(hits_, eye, line, distance, engine::Layers::kDefaultRaycast,
                        engine::QueryTriggers::Ignore);
    // The first hit that is not the soldier itself decides: the target or one of its parts means a
    // clear view, anything else blocks it. This relies on the hits coming nearest first.
    for (const engine::RaycastHit& hit : hits_) {
        if (!hit.object || IsOf(*hit.object, Object())) continue;
        return IsOf(*hit.object, target);
    }
    return true;  // nothing in between
}

bool TacticalAgent::ContactAlive() const {
    const engine::SceneObject* o = contact_.object.Get();
    if (!o || !o->ActiveInHierarchy() || o->IsDestroying()) return false;
    // An empty agent handle has two meanings, which wasNpc tells apart: a player never had one and
    // still counts, while an NPC whose agent is gone does not.
    if (contact_.npc.Get() == nullptr) return !contact_.wasNpc;
    const NpcAgent* npc = contact_.npc.Get();
    if (!npc->IsAlive()) return false;
    // A soldier keeps its own dead flag beside what NpcAgent reports, so both are asked.
    const auto* soldier = dynamic_cast<const TacticalAgent*>(npc);
    return !soldier || !soldier->IsDead();
}

bool TacticalAgent::Alerted() const {
    return HasContact() || hasLead_ || huntPlayer || Time().GameTime() < underFireUntil_;
}

bool TacticalAgent::UnderFire() const {
    return Time().GameTime() < underFireUntil_;
}

void TacticalAgent::SetContact(engine::SceneObject& target, NpcAgent* npc, glm::vec3 aimPoint) {
    // Has to be read before contact_ is reset on the next line. Only a soldier that had no contact
    // shouts, not one that changes targets.
    const bool fresh = !HasContact();
    // Clears velocity and seenOnce as well, so a new target needs the full reaction time and is
    // not led by the old one's motion.
    contact_ = Contact{};
    contact_.object = &target;
    contact_.npc = npc;
    contact_.wasNpc = npc != nullptr;
    contact_.lastSeen = aimPoint;
    contact_.lastSeenTime = Time().GameTime();
    if (fresh && voice && Time().GameTime() > nextShout_) {
        // At least six seconds pass between two shouts.
        nextShout_ = Time().GameTime() + 6.0;
        if (auto* audio = GetWorld().System<engine::AudioSystem>()) {
            if (auto clip =
                    audio->Clips().Find(Rand().Value() < 0.5f ? "voice_alert_1" : "voice_alert_2"))
                voice->PlayOneShot(clip, 0.9f);
        }
    }
}

void TacticalAgent::SeeContact(glm::vec3 aimPoint) {
    const double now = Time().GameTime();
    if (!contact_.visible) {
        contact_.sightSince = now;
        // lastSeenTime still holds the previous sighting here; it is updated further down. A
        // target back within 1.5 seconds can be shot at without a new reaction time, though
        // sightSince restarts, so the aim has to settle again. The default reaction of 1.2 s
        // varies from 0.96 to 1.5.
        if (now - contact_.lastSeenTime > kFreshSighting || !contact_.seenOnce)
            contact_.fireFrom = now + difficulty.reactionTime * Rand().Range(0.8f, 1.25f);
    } else if (now - contact_.lastSeenTime > 1e-3) {
        const glm::vec3 v =
            (aimPoint - contact_.lastSeen) / static_cast<float>(now - contact_.lastSeenTime);
        // Averages the new measurement with the old value to smooth out jitter: a target that goes
        // from rest to 4 metres a second reads as 2, then 3, then 3.5. The time test above keeps
        // the division away from zero.
        contact_.velocity = glm::mix(contact_.velocity, v, 0.5f);
    }
    contact_.visible = true;
    contact_.seenOnce = true;
    contact_.lastSeen = aimPoint;
    contact_.lastSeenTime = now;
    // Seeing the enemy settles whatever the soldier was going to look into.
    hasLead_ = false;
    if (!contact_.wasNpc) heardPlayer = true;
    CallAllies(aimPoint);
}

void TacticalAgent::CallAllies(glm::vec3 threat) {
    const double now = Time().GameTime();
    NpcRoster* roster = roster_.Get();
    if (!roster || now - lastAllyCall_ < kAllyCallInterval) return;
    lastAllyCall_ = now;
    // Reaches soldiers of the same faction within alertRadius; agents of other kinds are passed
    // over.
    roster->ForEachNear(GetTransform().Position(), alertRadius, [&](NpcAgent& other) {
        if (&other == this || other.factionNum != factionNum) return;
        if (auto* ally = dynamic_cast<TacticalAgent*>(&other)) ally->Alert(threat);
    });
}

void TacticalAgent::Perceive() {
    if (dead_) return;
    const double now = Time().GameTime();
    if (now < spawnTime_ + kSpawnGrace) return;
    if (!roster_) roster_ = NpcRoster::Find(GetWorld());
    NpcRoster* roster = roster_.Get();
    // Dropped at once when dead or gone, so the roster can propose another enemy in this same
    // pass.
    if (HasContact() && !ContactAlive()) contact_ = Contact{};

    // Whom to look at: a target still in view, or one just lost, keeps the eyes; otherwise
    // the roster proposes the nearest enemy (it also knows whether a sneaking player is
    // close enough to notice).
    engine::SceneObject* candidate = contact_.object.Get();
    NpcAgent* candidateNpc = contact_.npc.Get();
    const bool keepEyes =
        HasContact() && (contact_.visible || now - contact_.lastSeenTime < kBriefLoss);
    // Other enemies are considered only after the current one has been out of sight for
    // kBriefLoss. If the roster proposes nobody, the old contact stays the candidate and can still
    // be seen again.
    if (!keepEyes && roster) {
        heardPlayer = heardPlayer || Alerted();
        const NpcRoster::Choice choice =
            roster->FindClosestTarget(*this, GetTransform().Position(), sightRange, factionNum);
        if (choice.kind == NpcRoster::Choice::Kind::Player) {
            candidate = choice.player;
            candidateNpc = nullptr;
        } else if (choice.kind == NpcRoster::Choice::Kind::Npc) {
            candidate = &choice.npc->Object();
            candidateNpc = choice.npc;
        }
    }
    if (candidate) {
        const glm::vec3 aim = AimPointOf(*candidate, candidateNpc);
        if (CanSee(*candidate, aim, Alerted())) {
            // SetContact goes first, so that SeeContact finds a blank record and sets the reaction
            // time for a new target.
            if (candidate != contact_.object.Get()) SetContact(*candidate, candidateNpc, aim);
            SeeContact(aim);
        } else if (candidate == contact_.object.Get()) {
            contact_.visible = false;
        }
    }
    // Until memoryTime has passed the contact is kept though unseen, which is what holds Choose in
    // Search.
    if (HasContact() && !contact_.visible && now - contact_.lastSeenTime > memoryTime) {
        contact_ = Contact{};
        heardPlayer = false;
    }

    // Hearing: gunfire brings it to look, unless it is a follower hearing the player.
    if (roster) {
        if (auto noise = roster->LatestNoiseHeard(EyePoint(), hearingRange, lastNoiseCheck_)) {
            // A noise within two metres of its own eyes is taken for its own gun and ignored.
            const bool ownShot = glm::distance(noise->position, EyePoint()) < 2.0f;
            const bool ignore = ownShot || (factionNum == 1 && noise->byPlayer);
            if (!ignore) {
                // A sound does not draw it away from an enemy it can see.
                if (!ContactVisible()) {
                    hasLead_ = true;
                    lead_ = noise->position;
                    leadTime_ = now;
                }
                if (noise->byPlayer) {
                    heardPlayer = true;
                    // Shots from the enemy it is watching, close by: it is under fire.
                    if (ContactVisible() && !contact_.wasNpc &&
                        glm::distance(noise->position, GetTransform().Position()) < 30.0f)
                        underFireUntil_ = std::max(underFireUntil_, now + 2.0);
                }
            }
        }
    }
    // Moved on last, after the query above has used the old value, so the next pass asks from this
    // moment on.
    lastNoiseCheck_ = now;
}

float TacticalAgent::AimError() const {
    if (!ContactVisible()) return difficulty.maxAimError;
    const double now = Time().GameTime();
    // Infinity stands for not ready to shoot yet; FireRound tests for it and holds fire.
    if (now < contact_.fireFrom) return std::numeric_limits<float>::infinity();
    // The share of settling done, from 0 to 1. With the default 4.5 s, 2.25 s of steady sight
    // gives 0.5 and an error of 10 - 5.8 * 0.5 = 7.1 degrees. A settle time of 0 counts as fully
    // settled and avoids dividing by it.
    const float settle =
        difficulty.aimSettleTime > 0.0f
            ? std::clamp(static_cast<float>(now - contact_.sightSince) / difficulty.aimSettleTime,
                         0.0f, 1.0f)
            : 1.0f;
    return difficulty.maxAimError + (difficulty.minAimError - difficulty.maxAimError) * settle;
}

// --- decisions and movement ---

TacticalAgent::Mode TacticalAgent::Choose() const {
    // The order of these tests is the order of priority: a contact beats an order, an order beats
    // a lead, a lead beats hunting and following. The method changes nothing, so running routines
    // call it freely to ask whether their mode still holds.
    if (dead_) return Mode::Dead;
    if (HasContact()) {
        // Behind cover it expects the target out of sight for a while.
        const double lost = Time().GameTime() - contact_.lastSeenTime;
        const double patience = inCover_ ? kCoverPatience : kBriefLoss;
        return contact_.visible || lost < patience ? Mode::Combat : Mode::Search;
    }
    if (hasOrder_) return Mode::Moving;
    if (hasLead_) return Mode::Investigate;
    if (huntPlayer) return Mode::Hunt;
    if (followPlayer && factionNum == 1) return Mode::Follow;
    return Mode::Patrol;
}

bool TacticalAgent::MoveTo(glm::vec3 point, float speed) {
    engine::NavAgent* nav = nav_.Get();
    if (!nav) return false;
    // Leaving for a spot more than a metre away gives up cover and stands the soldier up. Smaller
    // corrections keep both.
    if (glm::distance(Flat(point), Flat(GetTransform().Position())) > 1.0f) {
        inCover_ = false;
        SetCrouched(false);
    }
    nav->speed = speed;
    nav->Resume();
    return nav->SetDestination(point);
}

void TacticalAgent::Halt() {
    if (nav_) nav_->ResetPath();
}

bool TacticalAgent::Arrived(float within) const {
    engine::NavAgent* nav = nav_.Get();
    // Having no path counts as arrived, so a walk that never got one does not hold its routine
    // until the time limit.
    return !nav || !nav->HasPath() || nav->RemainingDistance() <= within;
}

void TacticalAgent::SetCrouched(bool crouched) {
    crouched_ = crouched;
    // The eyes move at once, while the visible model eases down in Update over several frames.
    eyeHeight = crouched ? standEyeHeight_ - crouchDrop : standEyeHeight_;
}

void TacticalAgent::CombatMove() {
    const double now = Time().GameTime();
    // Fight calls this before every burst, but a new move is picked only every 1.5 to 3 seconds. A
    // soldier in cover is not moved out by this method.
    if (now < nextMoveDecision_ || inCover_) return;
    nextMoveDecision_ = now + Rand().Range(1.5f, 3.0f);
    const glm::vec3 at = GetTransform().Position();
    glm::vec3 to = Flat(contact_.lastSeen - at);
    const float distance = glm::length(to);
    if (distance < 1e-3f) return;
    to /= distance;
    // At right angles to the line to the target, on the ground: for a target along (0, 0, 1) it is
    // (1, 0, 0). `lean` picks one side or the other.
    const glm::vec3 side(to.z, 0.0f, -to.x);
    const float lean = Rand().Value() < 0.5f ? -1.0f : 1.0f;
    // With a preferredRange of 20 it closes in beyond 30 metres, backs off under 9 and strafes or
    // stands in between. At 40 it advances the full 8 metres at a brisk walk, as running starts
    // beyond 50.
    if (distance > preferredRange * 1.5f) {
        // Close in, at a slant, so a squad does not walk in one file.
        const float advance = std::min(distance - preferredRange, 8.0f);
        const float speed = distance > preferredRange * 2.5f ? runSpeed : walkSpeed * 1.4f;
        MoveTo(at + to * advance + side * (lean * Rand().Range(0.0f, 2.5f)), speed);
    } else if (distance < preferredRange * 0.45f) {
        MoveTo(at - to * 4.0f + side * (lean * Rand().Range(0.0f, 2.0f)), walkSpeed * 1.3f);
    } else if (Rand().Value() < 0.35f) {
        Halt();  // stand and shoot: steadier
    } else {
        MoveTo(at + side * (lean * Rand().Range(2.0f, 4.5f)), walkSpeed * 1.3f);
    }
}

void TacticalAgent::FireRound() {
    NpcGun* gun = gun_.Get();
    engine::SceneObject* target = contact_.object.Get();
    if (!gun || !target) return;
    glm::vec3 aim = AimPointOf(*target, contact_.npc.Get());
    // Lead a moving target by the bullet's flight time, as far as the soldier's skill goes.
    const float flight =
        glm::distance(gun->MuzzlePosition(), aim) / std::max(gun->bullet.speed, 1.0f);
    // A bullet at 300 metres a second needs 0.2 s for 60 metres. A target moving at 5 covers 1
    // metre in that time, of which a leadFactor of 0.2 leads 0.2.
    aim += contact_.velocity * (flight * difficulty.leadFactor);
    float error = AimError();
    if (!std::isfinite(error)) return;
    if (nav_ && glm::length(nav_->Velocity()) > 0.5f) error *= 1.35f;  // firing on the move
    const float range = glm::distance(gun->MuzzlePosition(), aim);
    // With the default range and falloff, a shot at 34 metres is 20 past steadyRange and has its
    // error doubled.
    error *= 1.0f + difficulty.rangeFalloff * std::max(0.0f, range - difficulty.steadyRange);
    // A target darting across the view is hard to hold, whatever the lead.
    const glm::vec3 line = Flat(aim - GetTransform().Position());
    if (glm::length(line) > 1e-3f) {
        const glm::vec3 along = glm::normalize(line);
        const glm::vec3 moving = Flat(contact_.velocity);
        // Only the motion across the line of fire is left, so a target running straight at the
        // soldier adds nothing. At 5 metres a second across, the error grows by 1.6, and from 8 on
        // by no more than 1.96.
        const glm::vec3 across = moving - along * glm::dot(moving, along);
        error *= 1.0f + 0.12f * std::min(glm::length(across), 8.0f);
    }
    if (Time().GameTime() < flinchUntil_) error *= 1.6f;  // just hit
    gun->FireAt(aim, error);
}

// --- routines ---

engine::Routine TacticalAgent::Watch() {
    // Spread a squad's passes over the frames of one interval.
    co_await engine::Wait::Seconds(Rand().Range(0.0f, thinkInterval));
    // Runs beside Live rather than inside it, so contact_ and the leads can change during any wait
    // in the mode routines.
    while (!dead_) {
        Perceive();
        co_await engine::Wait::Seconds(thinkInterval);
    }
}

engine::Routine TacticalAgent::Live() {
    while (!dead_) {
        // Remembered to find out below whether the mode's routine took any time at all.
        const auto frame = Time().FrameCount();
        // Kept apart from mode_, which Patrol sets to Idle while it stands watch. Hold and the
        // other waits compare Choose with chosen_, and comparing with mode_ would end them at
        // once.
        chosen_ = Choose();
        mode_ = chosen_;
        switch (chosen_) {
            case Mode::Combat:
                co_await Fight();
                break;
            case Mode::Search:
                co_await Search();
                break;
            case Mode::Moving:
                co_await MoveOrdered();
                break;
            case Mode::Investigate:
                co_await Investigate();
                break;
            case Mode::Hunt:
                co_await Hunt();
                break;
            case Mode::Follow:
                co_await Follow();
                break;
            case Mode::Dead:
                co_return;
            default:
                co_await Patrol();
                break;
        }
        // A mode that ended at once must not spin the frame.
        if (Time().FrameCount() == frame) co_await engine::Wait::NextFrame();
    }
}

engine::Routine TacticalAgent::Hold(float seconds) {
    const double end = Time().GameTime() + seconds;
    // Waits in steps of at most thinkInterval and returns early when another mode is due, so a
    // caller that goes on afterwards has to ask Choose itself. The last step is cut to the time
    // left: 1 second at an interval of 0.3 ends with a step of 0.1.
    while (!dead_ && Time().GameTime() < end && Choose() == chosen_)
        co_await engine::Wait::Seconds(std::min<double>(thinkInterval, end - Time().GameTime()));
}

engine::Routine TacticalAgent::WaitToArrive(float within, double seconds) {
    const double giveUp = Time().GameTime() + seconds;
    // Waits once before the first test, because Arrived takes a missing path for arrival. It
    // returns on arrival, on a change of mode, on death or when the time is up, without saying
    // which.
    do {
        co_await engine::Wait::Seconds(thinkInterval);
    } while (!dead_ && Choose() == chosen_ && !Arrived(within) && Time().GameTime() < giveUp);
}

engine::Routine TacticalAgent::Patrol() {
    // Each call covers one leg or one pause, and Live calls again for the next. What has to last
    // between calls, such as waypoint_ and backwards_, is therefore kept in fields.
    faceGoal_ = false;
    SetCrouched(false);
    heardPlayer = false;
    // The route is read from its handle afresh after every wait: the level may remove it,
    // or an order replace it, while the soldier walks or pauses.
    const PatrolRoute* route = standWatch ? nullptr : patrolRoute.Get();
    if (route && route->Count() > 0) {
        // The route, walked back and forth (or stood on, when it has one point).
        if (waypoint_ >= route->Count()) waypoint_ = 0;
        engine::SceneObject* w = route->Waypoint(waypoint_);
        if (!w) {
            co_await Hold(thinkInterval);
            co_return;
        }
        MoveTo(w->transform.Position(), walkOnPatrol ? walkSpeed : runSpeed);
        co_await WaitToArrive(0.8f, kLegTimeout);
        // Leaves before the waypoint is advanced, so after an interruption the soldier takes up
        // the same leg again.
        if (Choose() != Mode::Patrol) co_return;
        walkOnPatrol = true;  // runs to its first point, walks its beat from then on
        Halt();
        co_await Hold(patrolPause * Rand().Range(0.6f, 1.4f));
        route = patrolRoute.Get();
        if (!route) co_return;
        // Counted anew after the pause, as the list may have changed. Three points are visited as
        // 0, 1, 2, 1, 0, and a list that has shrunk below waypoint_ turns the walk back.
        const int n = route->Count();
        if (n > 1) {
            if (backwards_ && waypoint_ == 0) backwards_ = false;
            if (!backwards_ && waypoint_ >= n - 1) backwards_ = true;
            waypoint_ += backwards_ ? -1 : 1;
        }
        co_return;
    }

    // A beat of patrol points around home, visited at random.
    if (patrolPoints_.empty() && !standWatch) {
        // The search through the world is done only while the list is empty. MoveOrdered empties
        // it to have it gathered again around a new home.
        for (PatrolPoint* p : GetWorld().FindObjectsOfType<PatrolPoint>()) {
            if (glm::distance(p->GetTransform().Position(), home_) <= patrolRadius)
                patrolPoints_.emplace_back(&p->Object());
        }
    }
    // Points that have gone are dropped before one is picked by index.
    std::erase_if(patrolPoints_, [](const auto& h) { return !h; });
    if (!patrolPoints_.empty()) {
        int pick = Rand().Range(0, static_cast<int>(patrolPoints_.size()));
        // Moves on to the next in the list rather than repeat the last pick: a repeated 2 out of
        // three points becomes 0.
        if (patrolPoints_.size() > 1 && pick == lastPoint_)
            pick = (pick + 1) % static_cast<int>(patrolPoints_.size());
        lastPoint_ = pick;
        MoveTo(patrolPoints_[static_cast<std::size_t>(pick)]->transform.Position(), walkSpeed);
        co_await WaitToArrive(0.8f, kLegTimeout);
        if (Choose() != Mode::Patrol) co_return;
        Halt();
        co_await Hold(patrolPause * Rand().Range(0.6f, 1.6f));
        co_return;
    }

    // Standing watch at home, looking about now and then.
    if (glm::distance(Flat(home_), Flat(GetTransform().Position())) > 1.5f) {
        // Sets off and returns after a short hold; Live comes back here until the soldier is
        // within 1.5 metres of home.
        MoveTo(home_, walkSpeed);
        co_await Hold(thinkInterval);
        co_return;
    }
    mode_ = Mode::Idle;
    Halt();
    co_await Hold(Rand().Range(3.0f, 7.0f));
    // Asked again after the hold, so faceGoal_ is not set when another mode is about to start.
    if (Choose() == Mode::Patrol) {
        const float yaw = glm::radians(Rand().Range(0.0f, 360.0f));
        // A point one metre away in the chosen direction, for Update to turn towards: a yaw of 90
        // degrees gives +x.
        facingGoal_ = GetTransform().Position() + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw));
        faceGoal_ = true;
        co_await Hold(1.2f);
        faceGoal_ = false;
    }
}

engine::Routine TacticalAgent::MoveOrdered() {
    faceGoal_ = false;
    MoveTo(order_, orderRun_ ? runSpeed : walkSpeed);
    const glm::vec3 goal = order_;
    co_await WaitToArrive(1.0f, kLegTimeout);
    if (Choose() != Mode::Moving) co_return;  // a fight comes first; the order waits
    // An order that came during the walk has changed order_. Then hasOrder_ stays set and Live
    // runs this again for the new place.
    if (order_ == goal) {
        hasOrder_ = false;
        home_ = goal;
        patrolPoints_.clear();  // its beat is around the new home
    }
}

engine::Routine TacticalAgent::Investigate() {
    faceGoal_ = false;
    SetCrouched(false);
    glm::vec3 goal = lead_;
    double since = leadTime_;
    MoveTo(goal, runSpeed);
    // Twenty seconds for the whole walk; a newer lead changes the goal but does not extend the
    // time.
    const double giveUp = Time().GameTime() + 20.0;
    while (Time().GameTime() < giveUp) {
        co_await engine::Wait::Seconds(thinkInterval);
        if (Choose() != Mode::Investigate) co_return;
        if (leadTime_ != since) {  // a newer sound or call: head there instead
            goal = lead_;
            since = leadTime_;
            MoveTo(goal, runSpeed);
        }
        if (Arrived(2.5f)) break;
    }
    co_await LookAround(3.0f);
    // A lead that came while it looked about has another time and is kept, so Live starts on that
    // one next.
    if (Choose() == Mode::Investigate && leadTime_ == since) hasLead_ = false;
}

engine::Routine TacticalAgent::LookAround(float seconds) {
    Halt();
    const double end = Time().GameTime() + seconds;
    while (!dead_ && Time().GameTime() < end && Choose() == chosen_) {
        const float yaw = glm::radians(Rand().Range(0.0f, 360.0f));
        facingGoal_ = GetTransform().Position() + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw));
        faceGoal_ = true;
        co_await Hold(Rand().Range(0.8f, 1.4f));
    }
    // Without this Update would go on holding the chosen direction and keep the navigation from
    // turning the soldier.
    faceGoal_ = false;
}

engine::Routine TacticalAgent::Fight() {
    faceGoal_ = false;
    // Lets the first CombatMove of a fight decide at once instead of waiting out an old delay.
    nextMoveDecision_ = 0.0;
    while (Choose() == Mode::Combat) {
        NpcGun* gun = gun_.Get();
        const double now = Time().GameTime();
        // Comes before cover and shooting, since Burst cannot fire in this state. Cover is looked
        // for at most every three seconds, and the reload goes ahead with or without it.
        if (gun && gun->NeedsReload()) {
            if (!inCover_ && now >= nextCoverSearch_) {
                nextCoverSearch_ = now + 3.0;
                if (auto spot = FindCover()) co_await TakeCover(*spot);
            }
            co_await Reload();
            continue;
        }
        if (UnderFire() && now >= nextCoverSearch_) {
            nextCoverSearch_ = now + 3.0;
            if (!inCover_ && Rand().Value() < coverChance) {
                if (auto spot = FindCover()) {
                    co_await TakeCover(*spot);
                    // Back to the top after the wait, because the contact, the gun and the mode
                    // may have changed meanwhile.
                    continue;
                }
                // Nothing near here hides it: try again from wherever it has strafed to.
                nextCoverSearch_ = now + 1.0;
            } else if (inCover_ && !crouched_ && Rand().Value() < 0.5f) {
                SetCrouched(true);  // duck back down for a moment
                co_await Hold(Rand().Range(0.8f, 1.8f));
                SetCrouched(false);
                continue;
            }
        }
        if (contact_.visible) {
            // Sets a path and returns at once, so the burst that follows is fired on the move.
            CombatMove();
            co_await Burst();
        } else {
            // The target is hidden but not yet given up, so it waits for Perceive to see it again
            // or for Choose to end the fight.
            co_await engine::Wait::Seconds(thinkInterval);
        }
    }
    SetCrouched(false);
}

std::optional<glm::vec3> TacticalAgent::FindCover() {
    CoverFinder::Query query;
    query.from = GetTransform().Position();
    // Hidden from the threat's eyes, a little above where it is aimed at.
    query.threat = contact_.lastSeen + kUp * kThreatEyeAboveAim;
    query.startAngle = Rand().Range(0.0f, 30.0f);
    // Cover has to reach just below the crouched eyes. Eyes at 1.6 with a crouchDrop of 0.6 ask
    // for a height of 0.9.
    query.coverHeight = standEyeHeight_ - crouchDrop - 0.1f;
    // Lends the buffer that CanSee also fills, so its contents do not last from one use to the
    // next.
    query.hits = &hits_;
    return CoverFinder::Find(GetWorld(), query);
}

engine::Routine TacticalAgent::TakeCover(glm::vec3 spot) {
    MoveTo(spot, runSpeed);
    // It keeps running even when the target drops out of sight: that is what cover is for.
    const double giveUp = Time().GameTime() + 6.0;
    while (!dead_ && !Arrived(0.25f) && Time().GameTime() < giveUp)
        co_await engine::Wait::Seconds(thinkInterval);
    if (dead_) co_return;
    Halt();
    // Set only after the run, because the MoveTo at its start clears it.
    inCover_ = true;
    SetCrouched(true);
    // Reloads when less than half the magazine is left: at 14 rounds of 30, but not at 15.
    if (NpcGun* gun = gun_.Get(); gun && gun->Ammo() * 2 < gun->magazineSize) co_await Reload();
    co_await Hold(Rand().Range(1.2f, 2.4f));
    SetCrouched(false);  // up again, to fight from here
}

engine::Routine TacticalAgent::Reload() {
    NpcGun* gun = gun_.Get();
    if (!gun || gun->magazineSize <= 0) co_return;
    gun->BeginReload();
    // TakeCover calls this while already crouched and wants to stay down, so the soldier is stood
    // up again only if it was standing before.
    const bool wasCrouched = crouched_;
    if (inCover_) SetCrouched(true);
    co_await engine::Wait::Seconds(gun_ ? gun_->reloadTime : 0.0f);
    if (inCover_ && !wasCrouched) SetCrouched(false);
}

engine::Routine TacticalAgent::Burst() {
    NpcGun* gun = gun_.Get();
    const double now = Time().GameTime();
    const glm::vec3 toTarget = contact_.lastSeen - GetTransform().Position();
    // Not ready to fire: a short wait, then back to Fight to decide anew. The 12 degrees keep it
    // from shooting sideways while Update is still turning it.
    if (!gun || !ContactVisible() || now < contact_.fireFrom ||
        FlatAngle(GetTransform().Forward(), toTarget) > 12.0f) {
        co_await engine::Wait::Seconds(thinkInterval * 0.5f);
        co_return;
    }
    // The upper end of the integer Range is left out, hence the + 1 to make burstMax possible.
    const int rounds = Rand().Range(burstMin, burstMax + 1);
    for (int i = 0; i < rounds; ++i) {
        // Tested before each round, since the wait between rounds gives time to lose the target,
        // the gun or the last bullet.
        if (dead_ || !ContactVisible() || !gun_ || gun_->NeedsReload()) break;
        FireRound();
        co_await engine::Wait::Seconds(gun_ ? gun_->fireInterval : 0.1f);
    }
    co_await engine::Wait::Seconds(Rand().Range(burstPauseMin, burstPauseMax));
}

engine::Routine TacticalAgent::Search() {
    faceGoal_ = false;
    SetCrouched(false);
    // Where it went: where it was last seen, carried on a little the way it was heading.
    glm::vec3 drift = Flat(contact_.velocity) * 1.5f;
    // Carries on for one and a half seconds of its motion but at most 6 metres: 3 metres a second
    // gives 4.5, while 5 would give 7.5 and is cut to 6.
    if (glm::length(drift) > 6.0f) drift = glm::normalize(drift) * 6.0f;
    MoveTo(contact_.lastSeen + drift, runSpeed);
    co_await WaitToArrive(2.0f, 12.0);
    if (Choose() != Mode::Search) co_return;
    // Then look about until the memory of it runs out.
    while (Choose() == Mode::Search) co_await LookAround(2.0f);
}

engine::Routine TacticalAgent::Hunt() {
    faceGoal_ = false;
    NpcRoster* roster = roster_.Get();
    auto player = roster ? roster->Player() : std::nullopt;
    if (player) MoveTo(player->position, runSpeed);
    // Live calls Hunt again after this second, which renews the path as the player moves.
    co_await Hold(1.0f);
}

engine::Routine TacticalAgent::Follow() {
    faceGoal_ = false;
    SetCrouched(false);
    NpcRoster* roster = roster_.Get();
    auto player = roster ? roster->Player() : std::nullopt;
    if (!player) {
        Halt();
        co_await Hold(0.5f);
        co_return;
    }
    const glm::vec3 at = GetTransform().Position();
    const float distance = glm::distance(Flat(player->position), Flat(at));
    // With a followDistance of 5 it heads for a spot 3 metres from the player and runs only from
    // beyond 15. The spot is worked out again on each call, about every 0.4 seconds.
    if (distance > followDistance) {
        // A spot just short of the player, on this side of them.
        const glm::vec3 back =
            distance > 1e-3f ? Flat(at - player->position) / distance : glm::vec3(0.0f);
        const float speed = distance > followDistance * 3.0f ? runSpeed : walkSpeed * 1.5f;
        MoveTo(player->position + back * (followDistance * 0.6f), speed);
    } else {
        Halt();
    }
    co_await Hold(0.4f);
}

}  // namespace framework
