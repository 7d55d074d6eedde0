#pragma once
// AI: the game's own NPC agent, which the hostages use. Faction 1 is friendly: it stands
// where it is put, follows or stays when the player uses it (CommandNPC), walks or runs to
// positions it is ordered to (GoToPosition) and fights hostile NPCs. Any other faction is
// hostile: it stands watch, patrols a route or hunts the player, and attacks the player and
// friendly NPCs. It sees along a ray with a range, a back it cannot see behind until alerted,
// hears the player's gunfire, and shoots with its NpcGun once it faces its target.
//
// Hooks: OnEnable (set-up; dispatches itself with SpawnNPC unless a spawn point will), Start
// (joins the roster, the random presence check). No frame hook: after set-up everything
// runs in routines, one mode routine at a time (StandWatch, Patrol, or AttackTarget for a
// hunter), which runs AttackTarget and Shoot and waits for them, plus PlayFootSteps and
// UpdateModelYaw in the background and RotateTowards when something turns it.
//
// Talks to: the NavAgent, NpcVitals and NpcGun on its object, the Animator on its model
// ("AnimState" 0 idle, 1 walk, 2 run, 3 attack; trigger "Attack"), the NpcRoster on "NPC
// Manager" (its list and the closest-target query), and the player, found through the
// CameraControl on the main camera (its PlayerMotor and PlayerWeaponSet). Its death is
// NpcVitals' (the game's hook then fails the mission: every AI counts as a hostage).
//
// Units: metres, degrees, seconds of game time; times are game-clock readings.
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "framework/npc/NpcAgent.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class Collider;
class NavAgent;
class SceneObject;
class Transform;
}  // namespace engine

namespace framework {
struct NpcDamage;
class NpcGun;
class NpcRoster;
class NpcSpawnPoint;
class NpcVitals;
class PlayerMotor;
class PlayerWeaponSet;
class WeaponHandler;
}  // namespace framework

namespace game {

class AI : public framework::NpcAgent {
public:
    // Fields in declaration order. Inherited from NpcAgent (same meaning): spawned,
    // factionNum (1 friendly; hunting sets 2), ignoreFriendlyFire, playerAttacked,
    // attackedTime, huntPlayer, walkOnPatrol, patrolRoute, firstWaypoint, standWatch,
    // sneakRangeMod, eyeHeight, heardPlayer, damaged.

    // --- who and what it works with; "found" ones at set-up ---
    engine::Handle<engine::SceneObject> playerObj;
    // The player as a target: the player's object (transforms belong to their objects).
    engine::Handle<engine::SceneObject> playerTransform;
    engine::Handle<engine::SceneObject> NPCMgrObj;
    engine::Handle<engine::SceneObject> weaponObj;  // not used by the agent
    engine::Handle<framework::PlayerMotor> PlayerMotorComponent;
    engine::Handle<framework::NpcGun> NpcGunComponent;
    engine::Handle<framework::PlayerWeaponSet> PlayerWeaponSetComponent;
    engine::Handle<framework::WeaponHandler> WeaponHandlerComponent;  // cached by hearing
    engine::Handle<framework::NpcVitals> TargetVitalsComponent;       // not used by the agent
    engine::Handle<framework::NpcVitals> NpcVitalsComponent;
    // The spawn point that made it: NpcAgent's spawnPoint, which the spawn point sets.
    engine::Handle<framework::NpcSpawnPoint>& NpcSpawnPointComponent = spawnPoint;
    engine::Handle<framework::NpcRoster> NpcRosterComponent;
    // The agent of the current target when it is an NPC (a soldier or another AI).
    engine::Handle<framework::NpcAgent> TargetAIComponent;
    engine::Handle<engine::NavAgent> agent;
    std::vector<engine::Handle<engine::Collider>> colliders;
    bool collisionState = false;  // its colliders no longer touch the player's capsule
    engine::Handle<engine::Animation> AnimationComponent;  // not used by the agent
    engine::Handle<engine::Animator> AnimatorComponent;
    float animSpeed = 0.0f;                               // not used by the agent
    bool recycleNpcObjOnDeath = false;                    // not read by the agent
    engine::Handle<engine::SceneObject> objectWithAnims;  // the model; own object when unset
    float randomSpawnChance = 1.0f;                       // 0..1: chance it is in the level at all

    // --- movement ---
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;                // not read by the agent
    float runAnimSpeed = 1.0f;                 // not read by the agent
    float speedAmt = 1.0f;                     // the speed of the next travel command
    double lastRunTime = 0.0;                  // a follower last began to run
    float idleYaw = 0.0f;                      // model yaw offset standing, degrees
    float movingYaw = 0.0f;                    // model yaw offset moving
    float yawAmt = 0.0f;                       // current model yaw offset
    engine::Transform* myTransform = nullptr;  // own; lives as long as the component
    glm::vec3 upVec{0.0f, 1.0f, 0.0f};
    bool patrolOnce = false;  // stop at the last waypoint instead of turning back
    engine::Handle<engine::SceneObject> curWayPoint;
    bool followPlayer = false;  // a friendly agent is following the player
    bool followOnUse = false;   // the player's use commands it
    bool leadPlayer = false;    // set by the rescue trigger; not read by the agent
    bool orderedMove = false;   // running to startPosition on an order
    bool playerFollow = false;  // not used
    bool animInit = false;      // the first-pass toggle (InitializeAnim)
    bool animInitialized = false;
    double commandedTime = 0.0;  // last accepted use
    double talkedTime = 0.0;     // last use of a quick run of uses
    bool countBackwards = false;
    float pickNextDestDist = 2.5f;  // arrival distance: waypoints, orders, following
    glm::vec3 startPosition{0.0f};  // home, and the ordered destination
    double spawnTime = 0.0;

    // --- voice ---
    float vocalVol = 0.7f;
    engine::AudioClipPtr stayFx1, stayFx2;
    engine::AudioClipPtr followFx1, followFx2;
    engine::AudioClipPtr moveToFx1, moveToFx2;  // not used
    engine::AudioClipPtr jokeFx, jokeFx2;
    int jokeActivate = 33;     // quick uses before the joke
    double jokePlaying = 0.0;  // the joke last started (long ago at enable)
    int jokeCount = 0;
    std::vector<engine::AudioClipPtr> tauntSnds;
    bool cancelAttackTaunt = false;  // the voice stops when it fires
    double lastTauntTime = 0.0;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<engine::AudioClipPtr> alertSnds;
    float alertVol = 0.7f;
    bool alertTaunt = false;                          // this engagement's alert has been shouted
    engine::Handle<engine::AudioSource> vocalFx;      // made at set-up; also NpcAgent::voice
    engine::Handle<engine::AudioSource> footstepsFx;  // made at set-up

    // --- footsteps ---
    std::vector<engine::AudioClipPtr> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    float stepInterval = 0.0f;  // seconds between steps now; -1 standing
    float stepTime = 0.0f;      // not used

    // --- fighting ---
    float shootRange = 15.0f;   // stops and fires only this close
    float attackRange = 30.0f;  // sight range
    float listenRange = 30.0f;
    float shotDuration = 0.0f;     // base of the pause after a shot
    float shootAnimSpeed = 1.0f;   // not read by the agent
    float attackRangeAmt = 30.0f;  // attackRange, or 6 times it for 6 s after a hit
    float shootAngle = 3.0f;       // degrees off its facing it may fire at
    float delayShootTime = 0.35f;  // wind-up, and part of the pause after
    float randShotDelay = 0.75f;   // not read by the agent
    bool drawDebugGizmos = false;  // editor only

    // --- perception's results (CanSeeTarget, SearchTarget, the roster's query) ---
    // The player's object, the player's lean point, or an NPC's object.
    engine::Handle<engine::SceneObject> target;
    bool targetVisible = false;
    double lastVisibleTime = 0.0;  // not used
    glm::vec3 targetPos{0.0f};
    float targetRadius = 0.0f;   // not used
    double attackTime = -16.0;   // counts as attacking until then (last shot + 2 s)
    bool attackFinished = true;  // no shot sequence running
    bool turning = false;        // a RotateTowards is turning it
    bool cancelRotate = false;   // ends a running RotateTowards at its next frame
    bool followed = false;       // set and cleared by the rescue trigger
    float targetDistance = 0.0f;
    glm::vec3 targetDirection{0.0f};
    // The last sight ray's hits; their pointers are good for the frame of that check only.
    std::vector<engine::RaycastHit> hits;
    bool sightBlocked = false;
    bool playerIsBehind = false;
    float targetEyeHeight = 0.0f;
    bool pursueTarget = false;  // the target is the lean point
    glm::vec3 lastVisibleTargetPosition{0.0f};
    double timeout = 0.0;  // keeps looking for a lost or heard target until then
    bool heardTarget = false;
    bool damagedState = false;         // not used
    double lastDamageTime = 0.0;       // not used by the agent
    engine::LayerMask searchMask = 0;  // the sight ray's layers: kSearchMask once set up
    engine::RaycastHit attackHit;      // the hit on the target of the last clear sight

    static constexpr engine::LayerMask kSearchMask = 1059841;  // layers 0, 10, 11, 13, 20
    static constexpr std::string_view kNoNavMesh =
        "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
        "reposition NPC closer to navmesh.";

    void OnEnable() override;
    void Start() override;

    // --- NpcAgent ---
    // Stops every routine and starts those of its mode: hunter, patroller or watcher.
    void SpawnNPC() override;
    // Ordered there, running when `runToPos`; the mode routine acts on its next pass.
    void GoToPosition(glm::vec3 position, bool runToPos) override;

    // --- movement and animation ---
    // Sends it to `position` at speedAmt, unless a shot sequence is running.
    void TravelToPoint(glm::vec3 position);
    // The animation state and footstep interval for a travel speed; moves nothing.
    void SetSpeed(float speed);
    // The waypoint after the one at 0-based `index`, walking the route back and forth.
    engine::SceneObject* PickNextWaypoint(int index);

    // --- commands ---
    // The player's use: a friendly agent that follows on use starts or stops following.
    void CommandNPC();
    void ChangeFaction(int factionChange);
    // The first-pass toggle: the first call makes the next end-of-pass wait one frame.
    void InitializeAnim();
    // What the game does with a hit, before NpcVitals records it: the first hit of a
    // non-hunter points it at whoever fired.
    void OnHit(const framework::NpcDamage& damage);

    // --- perception ---
    void CanSeeTarget();
    void SearchTarget();

    // --- routines ---
    engine::Routine StandWatch();
    engine::Routine Patrol();
    engine::Routine AttackTarget();
    engine::Routine Shoot();
    engine::Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                                  bool attacking);
    engine::Routine PlayFootSteps();
    engine::Routine UpdateModelYaw();
    // Starts RotateTowards under its name, first stopping one that runs.
    void StartRotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                            bool attacking);

private:
    // Where the player is: the CameraControl on the main camera, else the object tagged
    // "Player"; the weapon set from its weapon holder.
    void FindPlayer();
    void StopNav();
    void SetAnimState(int state);
    void PlayVoice(const engine::AudioClipPtr& clip, float volume, bool setVolume);
    const engine::AudioClipPtr& RandomClip(const std::vector<engine::AudioClipPtr>& clips);
    engine::AudioSource& MakeSource(float volume);
    bool HasTarget() const { return target.Get() != nullptr; }
    bool TargetIsPlayer() const;
    bool TargetIsLeanPoint() const;
    bool TargetIsLiveNpc() const;
    engine::SceneObject* LeanPoint() const;
    float PlayerCapsuleHeight() const;
    void SetTargetPlayer();
    void SetTargetLeanPoint();
    glm::vec3 EyePoint() const;
    glm::vec3 PlayerAimPoint() const;
    glm::vec3 TargetAimPoint() const;
    // Whether the NPC target fired in the last 2 seconds.
    bool TargetAttacking() const;
    void ClosestTargetQuery();
    // The shared pieces of the watch and patrol passes.
    void AttackRangeStep();
    void CollisionStep();
    void StopStep();
    // The following step; `toggle` as in the watch routine. False when it has arrived.
    bool FollowStep(bool toggle);
    // huntPlayer set: restarts as a hunter (which stops the calling routine).
    bool HuntRequested();
};

}  // namespace game
