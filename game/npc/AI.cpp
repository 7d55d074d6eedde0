/*
 * Drives an armed character that stands watch, patrols, follows the player, hunts and shoots.
 * OnEnable gathers the components and SpawnNPC starts one behaviour routine; StandWatch and Patrol
 * then run perception in short passes and await AttackTarget when something is seen or heard,
 * which in turn awaits Shoot. The routines meet in shared fields: the target with its eye height
 * and NPC component, speedAmt, which TravelToPoint hands to the nav agent, and timeout, the end of
 * the alert. attackFinished is false during a shot and holds back movement orders until it is
 * over.
 */
#include "game/npc/AI.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "framework/npc/NpcDamage.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/NpcVitals.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/player/CameraControl.h"

namespace game {

namespace {

constexpr double kPerceptionGrace = 1.0;  // seconds after SpawnNPC with no perception
constexpr double kDeafAfterDrop = 2.5;    // after the player's lastDropTime
constexpr double kShotHeardFor = 2.0;     // after the weapon started firing
constexpr double kAlertSeconds = 6.0;     // timeout extension; the window after a hit
// With a capsule 2.0 high the aim point lies 0.5 above the player's position.
constexpr float kPlayerAimShare = 0.25f;  // of the player's capsule height
constexpr float kLeanMinDistance = 2.0f;
constexpr float kLeaning = 0.1f;
// Compared with the cosine of the angle between the agent's forward and the target: -0.45 is about
// 117 degrees, so behind means further round than that.
constexpr float kBehindDot = -0.45f;
constexpr double kPassSeconds = 0.3;
constexpr double kCommandGap = 0.5;    // uses closer together than this are one
constexpr double kAttackingFor = 2.0;  // after a shot the agent counts as attacking
constexpr float kNavAcceleration = 60.0f;
constexpr float kModelTurnRate = 180.0f;  // degrees per second
constexpr float kHunterRange = 2048.0f;
// Another kind of NPC has no attackTime: a shot of its gun this close to it, in the last
// kAttackingFor seconds, says it is attacking.
constexpr float kOwnShotRadius = 2.5f;

// A ray may strike a collider on a child object, so a hit counts for the owner when it lies
// anywhere in the owner's hierarchy.
bool IsOf(const engine::SceneObject& hit, const engine::SceneObject& owner) {
    return &hit == &owner || hit.IsDescendantOf(owner);
}

}  // namespace

// --- set-up ---

void AI::OnEnable() {
    myTransform = &GetTransform();
    upVec = glm::vec3(0.0f, 1.0f, 0.0f);
    startPosition = myTransform->Position();
    timeout = 0.0;
    // Far enough back that no alert is running at time zero: -16 + 6 is -10, already past.
    attackedTime = -16.0;
    // Makes the joke read as finished from the start: a clip of 3 seconds gives -6, and -6 + 3
    // lies before any game time.
    if (jokeFx) jokePlaying = -2.0 * jokeFx->Length();
    // Makes CollisionStep set up the ignored pairs again for the colliders gathered below.
    collisionState = false;
    // Made once: an agent enabled again keeps the sources it made the first time.
    if (!footstepsFx) footstepsFx = &MakeSource(footStepVol);
    if (!vocalFx) vocalFx = &MakeSource(vocalVol);
    voice = vocalFx;
    searchMask = kSearchMask;
    if (!objectWithAnims) objectWithAnims = &Object();
    AnimatorComponent = objectWithAnims->GetComponent<engine::Animator>();
    FindPlayer();
    PlayerMotorComponent = playerObj ? playerObj->GetComponent<framework::PlayerMotor>() : nullptr;
    NpcGunComponent = Object().GetComponent<framework::NpcGun>();
    NpcVitalsComponent = Object().GetComponent<framework::NpcVitals>();
    agent = Object().GetComponent<engine::NavAgent>();
    if (engine::NavAgent* nav = agent.Get()) {
        nav->speed = runSpeed;
        nav->acceleration = kNavAcceleration;
    }
    colliders.clear();
    for (engine::Collider* c : Object().GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
    attackRangeAmt = attackRange;
    SetAnimState(0);
    // An agent marked as spawned gets no routines here; it stands idle until SpawnNPC is called on
    // it.
    if (!spawned) SpawnNPC();
}

engine::AudioSource& AI::MakeSource(float volume) {
    auto& source = Object().AddComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    source.volume = volume;
    source.pitch = 1.0f;
    source.dopplerLevel = 0.0f;
    source.bypassEffects = true;
    source.bypassListenerEffects = true;
    source.bypassReverbZones = true;
    source.maxDistance = 10.0f;
    source.rolloffMode = engine::AudioRolloff::Linear;
    source.playOnAwake = false;
    return source;
}

void AI::Start() {
    NPCMgrObj = GetWorld().Find(framework::NpcRoster::kObjectName);
    NpcRosterComponent = JoinRoster();
    // A second try for what OnEnable could not find; a weapon set already found is kept.
    FindPlayer();
    // Absent from this play-through: the roster drops the entry with the object.
    if (Rand().Value() > randomSpawnChance) GetWorld().Destroy(&Object());
}

// Looks for the player through the main camera's CameraControl first, then by tag. The weapon set
// is sought through the same control, then the player's vitals, then by object name, and once
// found it is not looked up again, while the player handles are refreshed on each call.
void AI::FindPlayer() {
    engine::World& world = GetWorld();
    CameraControl* control = nullptr;
    if (engine::Camera* camera = engine::Camera::Main(world))
        control = camera->Object().GetComponent<CameraControl>();
    engine::SceneObject* player = control ? control->playerObj.Get() : nullptr;
    if (!player) player = world.FindWithTag("Player");
    playerObj = player;
    playerTransform = player;
    if (PlayerWeaponSetComponent) return;
    // The camera learns the weapon holder at its Start; the player's health knows it sooner.
    engine::SceneObject* holder = control ? control->weaponObj.Get() : nullptr;
    if (!holder && player) {
        if (auto* vitals = player->GetComponent<framework::PlayerVitals>())
            holder = vitals->weaponObj.Get();
    }
    if (!holder) holder = world.Find("FPS Weapons");
    if (holder)
        PlayerWeaponSetComponent = holder->GetComponentInChildren<framework::PlayerWeaponSet>(true);
}

// --- dispatch ---

void AI::SpawnNPC() {
    // SpawnNPC can run again through HuntRequested, so the routines of the earlier call are
    // stopped first; otherwise two behaviours would give the nav agent orders side by side.
    StopAllRoutines();
    engine::NavAgent* nav = agent.Get();
    if (!nav || !nav->IsOnNavMesh()) {
        engine::Log::Warn("{} ({})", kNoNavMesh, Object().Path());
        return;
    }
    spawnTime = Time().GameTime();
    StartRoutine("PlayFootSteps", PlayFootSteps());
    // Needs a model separate from the agent's own object: turning the agent itself by the model's
    // yaw would fight with RotateTowards.
    if (objectWithAnims.Get() != &Object()) StartRoutine("UpdateModelYaw", UpdateModelYaw());

    if (huntPlayer) {
        factionNum = 2;
        SetTargetPlayer();
        if (engine::SceneObject* t = target.Get())
            lastVisibleTargetPosition =
                t->transform.Position() + t->transform.Up() * targetEyeHeight;
        attackRange = kHunterRange;
        StartRoutine("AttackTarget", AttackTarget());
        // Set before TravelToPoint, which copies speedAmt into the nav agent.
        speedAmt = runSpeed;
        if (engine::SceneObject* player = playerTransform.Get())
            TravelToPoint(player->transform.Position());
        return;
    }
    const framework::PatrolRoute* route = patrolRoute.Get();
    // firstWaypoint counts from 1 and the route from 0: a value of 3 starts at index 2.
    engine::SceneObject* first = route ? route->Waypoint(firstWaypoint - 1) : nullptr;
    if (!standWatch && first) {
        curWayPoint = first;
        speedAmt = runSpeed;
        startPosition = first->transform.Position();
        TravelToPoint(startPosition);
        StartRoutine("Patrol", Patrol());
        return;
    }
    // A route without that waypoint reads as none: the agent watches.
    TravelToPoint(startPosition);
    StartRoutine("StandWatch", StandWatch());
}

// On true the caller must end at once: SpawnNPC has stopped the running routines, the caller's
// among them, and has started the hunt in their place.
bool AI::HuntRequested() {
    if (!huntPlayer) return false;
    SpawnNPC();
    return true;
}

// --- movement and animation ---

void AI::TravelToPoint(glm::vec3 position) {
    // Orders given during a shot are dropped, not stored, so callers repeat them on a later pass.
    if (!attackFinished) return;
    engine::NavAgent* nav = agent.Get();
    if (!nav) return;
    nav->SetDestination(position);
    nav->Resume();
    nav->speed = speedAmt;
    // Comes after SetDestination because SetSpeed picks the gait by whether the nav agent has a
    // path.
    SetSpeed(speedAmt);
}

// Picks the animation and the footstep interval from a speed. A speed equal to walkSpeed walks,
// because running needs more than that; without a path any speed counts as standing. It does not
// change the nav agent's own speed.
void AI::SetSpeed(float speed) {
    engine::NavAgent* nav = agent.Get();
    const bool hasPath = nav && nav->HasPath();
    if (speed > walkSpeed && hasPath) {
        SetAnimState(2);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && hasPath) {
        SetAnimState(1);
        stepInterval = walkStepTime;
    } else {
        // The shot's animation state is left alone until the shot is over and attackTime has
        // passed, so standing still to fire does not cut it off.
        if (attackFinished && attackTime < Time().GameTime()) SetAnimState(0);
        // A negative interval means standing: PlayFootSteps stays silent and UpdateModelYaw turns
        // the model to idleYaw.
        stepInterval = -1.0f;
    }
}

// Walks the route to its end and back instead of looping. With four waypoints the indices run 0,
// 1, 2, 3, 2, 1, 0, 1; countBackwards remembers the direction between calls and flips at either
// end.
engine::SceneObject* AI::PickNextWaypoint(int index) {
    const framework::PatrolRoute* route = patrolRoute.Get();
    if (!route) return nullptr;
    const int n = route->Count();
    // With a single waypoint there is no neighbour to step to, and index + 1 or index - 1 would
    // leave the route.
    if (n < 2) return route->Waypoint(0);
    if (countBackwards) {
        if (index <= 0) {
            countBackwards = false;
            return route->Waypoint(1);
        }
        return route->Waypoint(index - 1);
    }
    if (index >= n - 1) {
        countBackwards = true;
        return route->Waypoint(index - 1);
    }
    return route->Waypoint(index + 1);
}

void AI::SetAnimState(int state) {
    if (engine::Animator* animator = AnimatorComponent.Get())
        animator->SetInteger("AnimState", state);
}

void AI::StopNav() {
    if (engine::NavAgent* nav = agent.Get()) nav->Stop();
}

void AI::InitializeAnim() {
    // animInit is true from the first call until the second, and later calls leave it false
    // because animInitialized stays set. While it is true, StandWatch and AttackTarget wait one
    // frame instead of 0.3 seconds, so the pass after the first order comes at once.
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

// --- commands ---

void AI::GoToPosition(glm::vec3 position, bool runToPos) {
    // Ends a turn in progress, which would otherwise keep the agent facing its old point, and
    // makes the position the new home that StandWatch returns to. With runToPos false, a following
    // agent on watch keeps following, because there followPlayer gives way only to orderedMove.
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    // The old target may be a friend under the new faction; the next query chooses again.
    target.Reset();
}

// The player's use of a friendly agent: it switches between following and staying, and quick
// repeated uses lead to a joke. The two parts count separately, so a use too soon to be a command
// still counts towards the joke.
void AI::CommandNPC() {
    const double now = Time().GameTime();
    if (factionNum == 1 && followOnUse && now > commandedTime + kCommandGap) {
        cancelRotate = false;
        orderedMove = false;
        commandedTime = now;
        // A turn stops the nav agent and takes over the facing, so none is started during a shot
        // or on top of another turn.
        if (attackFinished && !turning) {
            if (engine::SceneObject* player = playerTransform.Get())
                StartRotateTowards(player->transform.Position(), 10.0f, 2.0f, false);
        }
        // The stay and follow lines are held back while a joke is still being told; the order
        // itself is carried out all the same.
        const bool jokeOver = !jokeFx || jokePlaying + jokeFx->Length() < now;
        auto speakOneOf = [&](const engine::AudioClipPtr& a, const engine::AudioClipPtr& b) {
            // When just one of the two clips is set, drawing the missing one plays nothing.
            if ((a || b) && jokeOver) PlayVoice(Rand().Value() > 0.5f ? a : b, 0.0f, false);
        };
        if (followPlayer) {
            speakOneOf(stayFx1, stayFx2);
            // Where it stands becomes its home; with the old startPosition StandWatch would walk
            // it back there.
            startPosition = myTransform->Position();
            followPlayer = false;
        } else {
            speakOneOf(followFx1, followFx2);
            followPlayer = true;
        }
    }
    if (jokeFx && factionNum == 1 && followOnUse) {
        if (jokeCount == 0) talkedTime = now;
        // Each use within 0.5 seconds of the last raises the count, and a slower one sets it back
        // to 0. With jokeActivate at 3 the fourth quick use tells the joke: the count goes 1, 2,
        // 3, then 4, which is over 3.
        if (now < talkedTime + kCommandGap) {
            talkedTime = now;
            if (++jokeCount > jokeActivate) {
                const engine::AudioClipPtr& joke =
                    !jokeFx2 || Rand().Value() > 0.5f ? jokeFx : jokeFx2;
                PlayVoice(joke, 0.0f, false);
                jokePlaying = now;
                jokeCount = 0;
            }
        } else {
            jokeCount = 0;
        }
    }
}

// Turns the agent on whoever hit it. Nothing changes while damaged is set or for a hunter, whose
// target is the player anyway. A friendly agent with ignoreFriendlyFire does not turn on the
// player.
void AI::OnHit(const framework::NpcDamage& damage) {
    if (damaged || huntPlayer) return;
    if (damage.byPlayer) {
        if (factionNum != 1 || !ignoreFriendlyFire) SetTargetPlayer();
        return;
    }
    engine::SceneObject* attacker = damage.attacker ? &damage.attacker->Object() : nullptr;
    auto* shooter = attacker ? attacker->GetComponentInParent<framework::NpcAgent>() : nullptr;
    // A hit with no known shooter, from the agent itself or from a faction that is not its enemy
    // leaves the target as it is.
    if (!shooter || shooter == this ||
        !framework::NpcRoster::AreEnemies(factionNum, shooter->factionNum))
        return;
    TargetAIComponent = shooter;
    target = &shooter->Object();
    targetEyeHeight = shooter->eyeHeight;
}

// A volume passed with setVolume stays on the source, so later calls without it play at that
// level. The small random drop in pitch keeps a repeated clip from sounding identical.
void AI::PlayVoice(const engine::AudioClipPtr& clip, float volume, bool setVolume) {
    engine::AudioSource* source = vocalFx.Get();
    if (!source || !clip) return;
    if (setVolume) source->volume = volume;
    source->clip = clip;
    source->pitch = Rand().Range(0.94f, 1.0f);
    source->spatialBlend = 1.0f;
    source->PlayOneShot(clip);
}

// The list must not be empty, because index 0 is read even then; the callers test for that first.
// The result refers into the caller's list.
const engine::AudioClipPtr& AI::RandomClip(const std::vector<engine::AudioClipPtr>& clips) {
    return clips[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(clips.size())))];
}

// --- targets ---

engine::SceneObject* AI::LeanPoint() const {
    const framework::PlayerMotor* motor = PlayerMotorComponent.Get();
    return motor ? motor->leanPoint.Get() : nullptr;
}

bool AI::TargetIsPlayer() const {
    // HasTarget comes first because two empty handles would compare equal, and an agent with no
    // target and no player would seem to be aiming at the player.
    return HasTarget() && target.Get() == playerTransform.Get();
}

bool AI::TargetIsLeanPoint() const {
    engine::SceneObject* lean = LeanPoint();
    return HasTarget() && lean && target.Get() == lean;
}

// The component must also belong to the current target: some steps, such as ChangeFaction, reset
// the target alone and leave TargetAIComponent pointing at the old NPC.
bool AI::TargetIsLiveNpc() const {
    const framework::NpcAgent* npc = TargetAIComponent.Get();
    return npc && HasTarget() && &npc->Object() == target.Get() && npc->IsAlive();
}

float AI::PlayerCapsuleHeight() const {
    const framework::PlayerMotor* motor = PlayerMotorComponent.Get();
    // Without a motor the height is 0 and the aim point falls to the player's position.
    return motor ? motor->CapsuleHeight() : 0.0f;
}

// Target, eye height and NPC component are changed together: TargetAimPoint adds the height to the
// target's position, so a height left over from an NPC would shift the aim.
void AI::SetTargetPlayer() {
    target = playerTransform;
    targetEyeHeight = kPlayerAimShare * PlayerCapsuleHeight();
    TargetAIComponent.Reset();  // none while the target is the player
}

void AI::SetTargetLeanPoint() {
    target = LeanPoint();
    // The lean point is itself the spot to aim at, so no height is added.
    targetEyeHeight = 0.0f;
    TargetAIComponent.Reset();
}

glm::vec3 AI::EyePoint() const {
    return myTransform->Position() + upVec * eyeHeight;
}

glm::vec3 AI::PlayerAimPoint() const {
    const engine::SceneObject* player = playerTransform.Get();
    const glm::vec3 feet = player ? player->transform.Position() : glm::vec3(0.0f);
    return feet + upVec * (kPlayerAimShare * PlayerCapsuleHeight());
}

glm::vec3 AI::TargetAimPoint() const {
    const engine::SceneObject* t = target.Get();
    // Without a target the last stored point is returned, so a turn or a shot in progress still
    // has something to face.
    if (!t) return lastVisibleTargetPosition;
    return t->transform.Position() + t->transform.Up() * targetEyeHeight;
}

// Says whether an NPC target has fired lately; it is false for the player, who has no
// TargetAIComponent.
bool AI::TargetAttacking() const {
    const framework::NpcAgent* npc = TargetAIComponent.Get();
    if (!npc) return false;
    const double now = Time().GameTime();
    // attackTime marks the end of the window, not the shot: a shot at 10 sets it to 12, and the
    // test holds until then.
    if (const auto* other = dynamic_cast<const AI*>(npc)) return other->attackTime > now;
    const framework::NpcRoster* roster = NpcRosterComponent.Get();
    return roster && roster->LatestNoiseHeard(npc->Position(), kOwnShotRadius, now - kAttackingFor)
                         .has_value();
}

// Asks the roster for the nearest target within the current range. When it finds none, the present
// target stays as it is.
void AI::ClosestTargetQuery() {
    framework::NpcRoster* roster = NpcRosterComponent.Get();
    if (!roster) return;
    const framework::NpcRoster::Choice choice =
        roster->FindClosestTarget(*this, myTransform->Position(), attackRangeAmt, factionNum);
    if (choice.kind == framework::NpcRoster::Choice::Kind::Player) {
        SetTargetPlayer();
    } else if (choice.kind == framework::NpcRoster::Choice::Kind::Npc) {
        framework::NpcAgent& npc = *choice.npc;
        TargetAIComponent = &npc;
        target = &npc.Object();
        targetEyeHeight = npc.eyeHeight;
        lastVisibleTargetPosition = npc.AimPoint();
    }
}

// --- perception ---

void AI::CanSeeTarget() {
    // One perception pass in a fixed order: drop a dead target, listen for the player, choose
    // between the player's body and lean point, then test range, facing and line of sight. The
    // result is left in targetVisible, heardPlayer, heardTarget and sightBlocked for the routines
    // to read.
    const double now = Time().GameTime();
    if (now < spawnTime + kPerceptionGrace) return;

    // A dead NPC target, or a target whose object went inactive, is gone.
    const framework::NpcAgent* npc = TargetAIComponent.Get();
    const engine::SceneObject* current = target.Get();
    if ((npc && !npc->IsAlive()) || (current && !current->ActiveInHierarchy())) {
        TargetAIComponent.Reset();
        target.Reset();
        targetVisible = false;
        heardTarget = false;
        return;
    }

    framework::PlayerMotor* motor = PlayerMotorComponent.Get();
    // An agent of faction 1 neither listens for the player nor may hit them, until playerAttacked
    // is set.
    const bool ignoresPlayer = factionNum == 1 && !playerAttacked;
    if (!ignoresPlayer && motor && motor->bodyCapsule && playerTransform) {
        const float d = glm::distance(EyePoint(), PlayerAimPoint());
        // Once the player has been heard, the listening test is skipped until AttackTarget clears
        // the flag.
        if (heardPlayer) {
            if (huntPlayer) SetTargetPlayer();
        } else if (huntPlayer) {
            SetTargetPlayer();
        } else if (now > motor->lastDropTime + kDeafAfterDrop && d < listenRange &&
                   (!HasTarget() || TargetIsPlayer() || TargetIsLeanPoint())) {
            // Reached with the player in listenRange, no recent drop, and no other NPC as target,
            // so gunfire does not pull the agent out of a fight with someone else.
            framework::PlayerWeaponSet* weapons = PlayerWeaponSetComponent.Get();
            if (!weapons) {
                FindPlayer();
                weapons = PlayerWeaponSetComponent.Get();
            }
            framework::WeaponHandler* weapon = weapons ? weapons->CurrentWeaponHandler() : nullptr;
            if (weapon) {
                WeaponHandlerComponent = weapon;
                // A weapon that began firing at 10 is heard until 12, unless it is silenced.
                if (now < weapon->shotStartTime + kShotHeardFor && !weapon->silenced) {
                    if (TargetIsLeanPoint()) {
                        SetTargetLeanPoint();
                        pursueTarget = true;
                    } else {
                        SetTargetPlayer();
                    }
                    heardPlayer = true;
                    timeout = now + kAlertSeconds;
                    // Hearing is enough to start the attack, so sight is left to the next pass and
                    // targetVisible keeps its earlier value.
                    return;
                }
            }
        }
        if (d < attackRangeAmt) {
            const float lean = std::abs(motor->leanAmount);
            // An alerted agent aims at the lean point of a player who leans more than 0.1 from
            // over 2 units away; when the player straightens up or comes closer, the aim returns
            // to the body.
            if (d > kLeanMinDistance && lean > kLeaning && TargetIsPlayer() &&
                (attackedTime + kAlertSeconds > now || heardPlayer))
                SetTargetLeanPoint();
            if ((d < kLeanMinDistance || lean < kLeaning) && TargetIsLeanPoint()) SetTargetPlayer();
        }
    }

    const bool npcTarget = TargetIsLiveNpc();
    if (!TargetIsPlayer() && !TargetIsLeanPoint() && !npcTarget) {
        targetVisible = false;
        return;
    }
    const glm::vec3 eye = EyePoint();
    const glm::vec3 aim = TargetAimPoint();
    targetPos = aim;
    targetDistance = glm::distance(eye, aim);
    // With eye and aim at the same point there is no direction to divide out, so the agent's
    // forward is used.
    targetDirection =
        targetDistance > 1e-6f ? (aim - eye) / targetDistance : myTransform->Forward();
    // Beyond the current range no ray is cast, and the target counts as hidden.
    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }
    hits.clear();
    if (auto* physics = GetWorld().System<engine::PhysicsWorld>()) {
        physics->RaycastAll(hits, eye, targetDirection, targetDistance, searchMask,
                            engine::QueryTriggers::Ignore);
    }
    sightBlocked = false;

    // Not noticing a player behind applies just to a calm agent: no alert running, no hit in the
    // last 6 seconds, nothing heard and the player not sprinting. Any one of these lets it see all
    // round.
    if (!huntPlayer && timeout < now && attackedTime + kAlertSeconds < now && TargetIsPlayer() &&
        !heardPlayer && !(motor && motor->sprinting)) {
        if (glm::dot(targetDirection, myTransform->Forward()) < kBehindDot) {
            sightBlocked = true;
            playerIsBehind = true;
            targetVisible = false;
            return;
        }
    }
    playerIsBehind = false;

    const engine::SceneObject& self = Object();
    const engine::SceneObject& seen = *target.Get();
    const engine::Collider* capsule = motor ? motor->bodyCapsule.Get() : nullptr;
    const engine::Collider* leanCollider = motor ? motor->leanCollider.Get() : nullptr;
    bool blocked = false;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.object) continue;
        const bool onTarget = IsOf(*hit.object, seen);
        // The agent's own colliders are passed over, since the ray starts at its eye. The first
        // other hit decides between seen and blocked, so the loop depends on hits coming nearest
        // first. No hit at all counts as a clear view.
        if (!onTarget && !IsOf(*hit.object, self)) {
            blocked = true;
            break;
        }
        if (ignoresPlayer && hit.collider &&
            (hit.collider == capsule || hit.collider == leanCollider)) {
            blocked = true;  // a friendly agent does not shoot through the player
            break;
        }
        if (onTarget) {
            attackHit = hit;
            break;
        }
    }
    if (!blocked) {
        targetVisible = true;
        // Tells AttackTarget and RotateTowards to take the lean point as their aim.
        pursueTarget = TargetIsLeanPoint();
        return;
    }
    sightBlocked = true;
    // An NPC behind cover gives itself away by firing within listenRange: heardTarget lets
    // StandWatch and Patrol enter the attack without seeing it.
    if (npcTarget && !huntPlayer && TargetAttacking() &&
        glm::distance(myTransform->Position(), TargetAIComponent->Position()) < listenRange) {
        heardTarget = true;
        timeout = now + kAlertSeconds;
    }
    targetVisible = false;
}

// Runs to where the target is now, even when it is out of sight.
void AI::SearchTarget() {
    if (!attackFinished) return;
    if (!TargetIsPlayer() && !TargetIsLeanPoint() && !TargetIsLiveNpc()) {
        damaged = false;
        // Nothing is left to search for, so a timeout of 0 makes AttackTarget end the alert when
        // it next checks.
        timeout = 0.0;
        return;
    }
    // A hunter gets its destination from AttackTarget instead.
    if (huntPlayer) return;
    speedAmt = runSpeed;
    TravelToPoint(target->transform.Position());
}

// --- the shared steps of watch and patrol ---

void AI::AttackRangeStep() {
    // An agent that has been hit sees further for 6 seconds: an attackRange of 20 becomes 120,
    // enough to find a distant shooter.
    attackRangeAmt =
        Time().GameTime() < attackedTime + kAlertSeconds ? 6.0f * attackRange : attackRange;
}

void AI::CollisionStep() {
    // Lets the player walk through the agent instead of being blocked by it. The pass is repeated
    // until the player is active and has a capsule, then done once.
    if (collisionState) return;
    const engine::SceneObject* player = playerObj.Get();
    const framework::PlayerMotor* motor = PlayerMotorComponent.Get();
    engine::CharacterController* capsule = motor ? motor->bodyCapsule.Get() : nullptr;
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!player || !player->ActiveInHierarchy() || !capsule || !physics) return;
    for (const auto& c : colliders) {
        if (engine::Collider* collider = c.Get()) physics->IgnoreCollision(*collider, *capsule);
    }
    collisionState = true;
}

void AI::StopStep() {
    speedAmt = 0.0f;
    StopNav();
    SetSpeed(0.0f);
    if (attackFinished && attackTime < Time().GameTime()) SetAnimState(0);
}

// Returns false when there is no player or they are near enough, and the caller then stops the
// agent. With pickNextDestDist at 2, it stands up to 2, runs beyond 4 and between them slows to a
// walk.
bool AI::FollowStep(bool toggle) {
    const engine::SceneObject* player = playerTransform.Get();
    if (!player) return false;
    const double now = Time().GameTime();
    const glm::vec3 at = player->transform.Position();
    const float d = glm::distance(at, myTransform->Position());
    if (d <= pickNextDestDist) return false;
    if (d > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        // A run lasts at least 2 seconds past this moment before it drops to a walk, which keeps
        // the gait from flickering around the limit.
        lastRunTime = now;
    } else if (now > lastRunTime + 2.0) {
        speedAmt = walkSpeed;
    }
    // Patrol passes false because its own wait does not look at animInit.
    if (toggle) InitializeAnim();
    TravelToPoint(at);
    return true;
}

// --- routines ---

engine::Routine AI::StandWatch() {
    // Each pass looks for a fight first and sees to movement after it: back home, after the
    // player, or standing still.
    while (true) {
        if (HuntRequested()) co_return;
        AttackRangeStep();
        CollisionStep();
        CanSeeTarget();
        if ((HasTarget() && targetVisible) || heardPlayer || heardTarget) {
            // The watch is suspended until the attack routine returns, so the two do not move the
            // agent at the same time.
            co_await AttackTarget();
        } else {
            ClosestTargetQuery();
        }
        // For 2 seconds after a shot the agent holds its place before it goes home or follows.
        if (attackTime < Time().GameTime()) {
            const float fromHome = glm::distance(startPosition, myTransform->Position());
            // Home comes before following when a run was ordered; without that order a following
            // agent goes after the player however far home is.
            if ((!followPlayer || orderedMove) && fromHome > pickNextDestDist) {
                speedAmt = orderedMove ? runSpeed : walkSpeed;
                InitializeAnim();
                TravelToPoint(startPosition);
            } else if (!followPlayer || orderedMove || !FollowStep(true)) {
                StopStep();
            }
        }
        if (animInit) {
            co_await engine::Wait::NextFrame();
        } else {
            co_await engine::Wait::Seconds(kPassSeconds);
        }
    }
}

// Walks the route with the same perception steps as StandWatch, and hands over to it by starting
// that routine and ending itself when the route is finished, lost or left.
engine::Routine AI::Patrol() {
    while (true) {
        if (HuntRequested()) co_return;
        const framework::PatrolRoute* route = patrolRoute.Get();
        engine::SceneObject* waypoint = curWayPoint.Get();
        if (!route || !waypoint) {
            StartRoutine("StandWatch", StandWatch());
            co_return;
        }
        const glm::vec3 w = waypoint->transform.Position();
        const float d = glm::distance(w, myTransform->Position());
        const int i = route->IndexOf(waypoint);
        const int n = route->Count();
        bool done = false;
        // With patrolOnce the last waypoint ends the patrol on arrival, before PickNextWaypoint
        // could turn it round.
        if (patrolOnce && i == n - 1) {
            done = d < pickNextDestDist;
        } else if (d < pickNextDestDist) {
            if (n == 1) {
                done = true;
            } else {
                // The local w still holds the waypoint just reached, so the new one takes effect
                // on the next pass.
                curWayPoint = PickNextWaypoint(i);
                // Made by a spawn point, it ran to its first waypoint; it walks from here.
                if (spawned) walkOnPatrol = true;
            }
        }
        if (done) {
            speedAmt = 0.0f;
            // The watch that follows is kept at this waypoint, not where the agent first stood.
            startPosition = w;
            StartRoutine("StandWatch", StandWatch());
            co_return;
        }
        AttackRangeStep();
        CollisionStep();
        CanSeeTarget();
        if ((HasTarget() && targetVisible) || heardPlayer || heardTarget) {
            co_await AttackTarget();
            co_await engine::Wait::Seconds(kPassSeconds);
            // After a fight the pass starts over, since the agent may now be far from where the
            // distance was measured.
            continue;
        }
        ClosestTargetQuery();
        if (attackTime < Time().GameTime()) {
            // An ordered run leaves the route for good: on arrival the agent stands watch at the
            // ordered position.
            if (orderedMove && !followPlayer) {
                if (glm::distance(startPosition, myTransform->Position()) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    StopStep();
                    StartRoutine("StandWatch", StandWatch());
                    co_return;
                }
            } else if (followPlayer && !orderedMove) {
                if (!FollowStep(false)) StopStep();
            } else {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(w);
            }
        }
        co_await engine::Wait::Seconds(kPassSeconds);
    }
}

// Chases and fires at the target until it is gone, out of range or lost for long enough, then
// returns to the awaiting watch or patrol. For a hunter the range and timeout exits do not apply.
engine::Routine AI::AttackTarget() {
    while (true) {
        // No attack begins in the first second of a level.
        if (Time().TimeSinceLevelLoad() < 1.0) co_await engine::Wait::Seconds(1.0);
        const double now = Time().GameTime();
        const framework::NpcAgent* npc = TargetAIComponent.Get();
        if (!HasTarget() || (npc && !npc->IsAlive() && !huntPlayer)) {
            // The heard flags must be cleared too, or the awaiting routine would come straight
            // back in.
            damaged = false;
            heardPlayer = false;
            heardTarget = false;
            timeout = 0.0;
            TargetAIComponent.Reset();
            co_return;
        }
        // Taunts wait until the alert call has been made, or come without it when there are no
        // alert sounds.
        if (now > lastTauntTime + tauntDelay && Rand().Value() < tauntChance &&
            (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
            PlayVoice(RandomClip(tauntSnds), tauntVol, true);
            lastTauntTime = now;
        }
        // The alert call is made once per alert; it also sets lastTauntTime, so a taunt does not
        // follow on its heels.
        if (!alertTaunt && !alertSnds.empty()) {
            PlayVoice(RandomClip(alertSnds), alertVol, true);
            lastTauntTime = now;
            alertTaunt = true;
        }
        const float d = glm::distance(myTransform->Position(), target->transform.Position());

        if (huntPlayer) {
            InitializeAnim();
            SetTargetPlayer();
            speedAmt = runSpeed;
            if (engine::SceneObject* player = playerTransform.Get())
                TravelToPoint(player->transform.Position());
        } else {
            if (heardPlayer && (TargetIsPlayer() || TargetIsLeanPoint())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            // Measured between positions, and against the wider range while a recent hit still
            // counts.
            if (d > attackRangeAmt) {  // it got away
                target.Reset();
                speedAmt = walkSpeed;
                co_return;
            }
        }

        engine::SceneObject* lean = LeanPoint();
        // Despite the name this is refreshed on each pass, before sight is tested; the turn and
        // the shot both aim at it.
        lastVisibleTargetPosition =
            pursueTarget && lean ? lean->transform.Position() : TargetAimPoint();
        // May drop or change the target, so the steps below go by targetVisible and SearchTarget
        // checks the target again.
        CanSeeTarget();

        if (targetVisible) {
            // Each sighting renews the alert: seen last at 10, the target is searched for until
            // 16.
            timeout = now + kAlertSeconds;
            if (d > shootRange) {
                if (!huntPlayer) SearchTarget();  // close in
            } else {
                // A turn already running is left to finish; restarting it on each pass would keep
                // resetting its timer.
                if (!turning) StartRotateTowards(lastVisibleTargetPosition, 20.0f, 2.0f, true);
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (engine::NavAgent* nav = agent.Get()) nav->speed = 0.0f;
            }
            InitializeAnim();
            // Only the stored speed goes back to running, ready for the next travel order; the nav
            // agent stays stopped.
            speedAmt = runSpeed;
            const glm::vec3 f = myTransform->Forward();
            const glm::vec3 v = lastVisibleTargetPosition -
                                (myTransform->Position() + myTransform->Up() * eyeHeight);
            // Height is left out, so a target on a roof straight ahead is at angle 0. One directly
            // above or below also keeps angle 0 and counts as faced.
            const glm::vec3 flat(v.x, 0.0f, v.z);
            float angle = 0.0f;
            if (glm::length(flat) > 1e-6f && glm::length(f) > 1e-6f) {
                const float c = glm::dot(glm::normalize(flat), glm::normalize(f));
                // Rounding can take the cosine just past 1, where acos gives no number; the clamp
                // prevents that.
                angle = glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
            }
            if (d < shootRange && angle < shootAngle) {
                if (attackFinished) {
                    co_await Shoot();
                } else {
                    speedAmt = 0.0f;
                    SetSpeed(0.0f);
                    StopNav();
                }
            }
        } else if (!huntPlayer && attackFinished) {
            // Out of sight, the agent runs after the target until timeout. Then the flags are
            // cleared, alertTaunt among them, so the next alert is called out again.
            if (timeout <= now) {  // the alert is over
                heardPlayer = false;
                heardTarget = false;
                alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                StopNav();
                target.Reset();
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget();
        }
        if (animInit) {
            co_await engine::Wait::NextFrame();
        } else {
            co_await engine::Wait::Seconds(kPassSeconds);
        }
    }
}

// One shot from stopping to recovery. attackFinished is cleared before the first wait and set
// again at the end, so a travel order in between cannot move the agent.
engine::Routine AI::Shoot() {
    speedAmt = 0.0f;
    attackFinished = false;
    SetSpeed(0.0f);
    StopNav();
    SetAnimState(3);
    if (engine::Animator* animator = AnimatorComponent.Get()) animator->SetTrigger("Attack");
    co_await engine::Wait::Seconds(delayShootTime);

    if (framework::NpcGun* gun = NpcGunComponent.Get()) {
        // The shooter's faction is written to the bullet before each shot, because ChangeFaction
        // may have altered it; shots of faction 1 do not harm the player.
        gun->bullet.shooterFaction = factionNum;
        gun->bullet.harmsPlayer = factionNum != 1;
        if (gun->NeedsReload()) gun->BeginReload();
        // Read after the delay, so a turn still running may have moved the aim along with the
        // target.
        gun->FireAt(lastVisibleTargetPosition);
    }
    if (cancelAttackTaunt) {
        if (engine::AudioSource* v = vocalFx.Get()) v->Stop();
    }
    attackTime = Time().GameTime() + kAttackingFor;
    // With delayShootTime 0.2 and shotDuration 1.0 the recovery lasts between 1.2 and 1.95
    // seconds, which keeps agents from firing in step.
    co_await engine::Wait::Seconds(delayShootTime +
                                   Rand().Range(shotDuration, shotDuration + 0.75f));
    attackFinished = true;
    SetAnimState(0);
}

void AI::StartRotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                            bool attacking) {
    // Stops the earlier turn by name, so that one turn at a time sets the rotation.
    StopRoutine("RotateTowards");
    StartRoutine("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

engine::Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                                  bool attacking) {
    const double start = Time().GameTime();
    SetSpeed(0.0f);
    StopNav();
    // The turn runs for its full time even once it faces the goal, which lets it track a moving
    // target; cancelRotate ends it early.
    while (Time().GameTime() < start + turnTimer && !cancelRotate) {
        turning = true;
        glm::vec3 aim = position;
        if (pursueTarget) {
            if (engine::SceneObject* lean = LeanPoint()) position = lean->transform.Position();
            aim = lastVisibleTargetPosition;
        } else {
            // An attacking turn follows the live target; one made for a command keeps to the
            // position it was given.
            if (HasTarget() && attacking && (TargetIsPlayer() || TargetIsLiveNpc()))
                aim = TargetAimPoint();
            lastVisibleTargetPosition = aim;
        }
        const glm::vec3 v = aim - myTransform->Position();
        // Straight above or below: no way to face it.
        if (v.x == 0.0f && v.z == 0.0f) break;
        const glm::quat goal = engine::Transform::LookRotation(glm::vec3(v.x, 0.0f, v.z));
        // A share of the remaining angle, not a fixed rate: speed 10 at 0.02 seconds per frame
        // covers a fifth of it. The clamp keeps a long frame from overshooting.
        const float step = std::clamp(rotationSpeed * Time().DeltaTime(), 0.0f, 1.0f);
        const glm::quat turned = glm::slerp(myTransform->Rotation(), goal, step);
        const glm::vec3 f = turned * glm::vec3(0.0f, 0.0f, 1.0f);  // keep only the yaw
        const float yaw = glm::degrees(std::atan2(f.x, f.z));
        myTransform->SetRotation(engine::Transform::FromEuler(glm::vec3(0.0f, yaw, 0.0f)));
        co_await engine::Wait::NextFrame();
    }
    // Cleared on the way out, so a cancel that ended this turn does not end the next one too.
    cancelRotate = false;
    turning = false;
}

// Plays a random step at the interval SetSpeed last chose; a change of gait is picked up after the
// current wait.
engine::Routine AI::PlayFootSteps() {
    while (true) {
        engine::AudioSource* source = footstepsFx.Get();
        if (source && !footSteps.empty() && stepInterval > 0.0f) {
            source->pitch = 1.0f;
            source->volume = footStepVol;
            source->clip = RandomClip(footSteps);
            source->Play();
        }
        // A wait of -1 while standing ends on the next frame.
        co_await engine::Wait::Seconds(stepInterval);
    }
}

engine::Routine AI::UpdateModelYaw() {
    while (true) {
        const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
        const float most = kModelTurnRate * Time().DeltaTime();
        // Moves by at most 180 degrees a second, 3.6 in a frame of 0.02 seconds, and the clamp
        // lands exactly on the goal when less than that remains.
        yawAmt += std::clamp(goal - yawAmt, -most, most);
        if (engine::SceneObject* model = objectWithAnims.Get())
            model->transform.SetLocalRotation(
                glm::angleAxis(glm::radians(yawAmt), glm::vec3(0.0f, 1.0f, 0.0f)));
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
