#pragma once
// TacticalAgent: the enemy soldier (and, with faction 1, a friendly fighter that follows
// the player). It notices enemies by sight (a view cone, a range and a clear line of
// sight) and by the sound of gunfire, calls the soldiers of its side within a radius to
// the fight, patrols between points, and fights: it strafes, closes in or backs off to
// its preferred range, takes cover behind level geometry when under fire, reloads behind
// it, aims with a reaction delay and an aim error that shrinks while it keeps its target
// in sight, and chases a target that breaks contact before it gives up the search.
//
// Its HitZones take damage for it, and each hit shows: the model jerks back from a head
// shot, leans away from a round in the body, sags on a hit leg, twists from a hit arm, and
// recovers within half a second. When its health runs out it dies once: its behaviour
// stops, it leaves the roster and its spawn point, its model falls as a body (arms gone
// slack; thrown back from a head shot, sagging from a leg) that stays
// `bodyRemovalDelay` seconds, the game's onSoldierDeath hook (NpcHooks) runs with the
// soldier intact, and its object is destroyed at the end of that frame.
//
// Hooks: OnCreate (parts, health), OnEnable (SpawnNPC unless a spawn point will), Start
// (joins the roster), Update (facing, stance and gait, every frame). Behaviour runs in two
// routines: Watch (perception, every thinkInterval) and Live (one mode routine at a time).
// Talks to NavAgent, NpcGun, NpcRoster, CoverFinder, PatrolRoute/PatrolPoint, NpcHooks.
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "framework/npc/HitZone.h"
#include "framework/npc/NpcAgent.h"
#include "framework/npc/SoldierDifficulty.h"

namespace engine {
class NavAgent;
class SceneObject;
class Transform;
}  // namespace engine

namespace framework {

class NpcGun;
class NpcRoster;

class TacticalAgent : public NpcAgent {
public:
    enum class Mode { Idle, Patrol, Moving, Investigate, Combat, Search, Hunt, Follow, Dead };

    // --- settings ---
    SoldierDifficulty difficulty;
    float sightRange = 45.0f;    // metres
    float viewAngle = 140.0f;    // full width of the view cone, degrees (alerted: 240)
    float hearingRange = 40.0f;  // metres
    float alertRadius = 25.0f;   // allies this close are called to the fight
    float walkSpeed = 1.8f;      // m/s
    float runSpeed = 4.6f;
    float turnSpeed = 300.0f;        // degrees per second, facing a target
    float preferredRange = 14.0f;    // combat distance it keeps to
    float patrolRadius = 30.0f;      // PatrolPoints this close to home are its beat
    float patrolPause = 2.5f;        // seconds at each point (randomised)
    float memoryTime = 10.0f;        // seconds it hunts for a lost target before giving up
    float thinkInterval = 0.2f;      // seconds between perception passes
    float coverChance = 0.75f;       // chance to take cover when under fire
    float crouchDrop = 0.55f;        // metres the model sinks when crouching
    int burstMin = 3, burstMax = 5;  // rounds per burst
    float burstPauseMin = 0.8f, burstPauseMax = 1.6f;
    float bodyRemovalDelay = 10.0f;  // seconds the fallen body stays
    float followDistance = 3.0f;     // a follower keeps within this of the player
    bool followPlayer = false;       // faction 1: follows the player when not fighting
    // Parts; found by name under the soldier when empty ("Model", its "Gun").
    engine::Handle<engine::SceneObject> model;
    engine::Handle<engine::SceneObject> gunModel;

    // --- state ---
    float health = 0.0f;  // set from the difficulty when created
    float MaxHealth() const { return maxHealth_; }
    Mode Current() const { return mode_; }
    bool IsDead() const { return dead_; }
    bool InCover() const { return inCover_; }
    bool Crouched() const { return crouched_; }
    bool HasContact() const { return contact_.object.Get() != nullptr; }
    bool ContactVisible() const { return HasContact() && contact_.visible; }
    engine::SceneObject* ContactObject() const { return contact_.object.Get(); }
    // Current aim error, degrees; the reaction delay still running reads as infinite.
    float AimError() const;
    // The fallen body, after death.
    engine::SceneObject* Body() const { return body_.Get(); }
    glm::vec3 Home() const { return home_; }

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // --- NpcAgent ---
    void SpawnNPC() override;
    void GoToPosition(glm::vec3 position, bool run) override;

    // --- orders and events ---
    // An ally saw an enemy at `threat`: come and look.
    void Alert(glm::vec3 threat);
    // A hit from a HitZone (already multiplied) or a direct caller.
    void ApplyDamage(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                     engine::Transform* attacker, bool byPlayer);
    // Where a round landed, before its damage: the zone, the point (world) and the way it
    // went, for the flinch and, if it kills, the fall. HitZone calls it.
    void NoteHit(HitZone::Part part, glm::vec3 point, glm::vec3 direction);
    // How strong the flinch of the last hit is now: 0 none, 1 at its height.
    float Flinch() const;
    // Stops every behaviour at once (routines, movement, fire); the death does it too.
    void StopBehaviour();

    glm::vec3 EyePoint() const;

private:
    struct Contact {
        engine::Handle<engine::SceneObject> object;  // the player or an NPC's object
        engine::Handle<NpcAgent> npc;                // set when an NPC
        bool visible = false;
        glm::vec3 lastSeen{0.0f};  // aim point when last seen (or heard of)
        glm::vec3 velocity{0.0f};  // estimated, m/s
        double lastSeenTime = -1e9;
        double sightSince = 0.0;  // start of the current stretch of sight
        double fireFrom = 1e9;    // the reaction delay ends
        bool wasNpc = false;      // an NPC, so an empty `npc` means it is gone
        bool seenOnce = false;
    };

    // Routines.
    engine::Routine Watch();
    engine::Routine Live();
    engine::Routine Patrol();
    engine::Routine MoveOrdered();
    engine::Routine Investigate();
    engine::Routine Fight();
    engine::Routine TakeCover(glm::vec3 spot);
    engine::Routine Reload();
    engine::Routine Burst();
    engine::Routine Search();
    engine::Routine Hunt();
    engine::Routine Follow();
    engine::Routine LookAround(float seconds);
    // Waits up to `seconds`, ending early when the mode chosen changes or it dies.
    engine::Routine Hold(float seconds);
    // Waits until it is within `within` metres of its destination, `seconds` have passed,
    // the mode chosen changes or it dies; one pass at least.
    engine::Routine WaitToArrive(float within, double seconds);

    // Perception.
    void Perceive();
    bool CanSee(const engine::SceneObject& target, glm::vec3 aimPoint, bool alerted) const;
    glm::vec3 AimPointOf(const engine::SceneObject& target, const NpcAgent* npc) const;
    void SetContact(engine::SceneObject& target, NpcAgent* npc, glm::vec3 aimPoint);
    void SeeContact(glm::vec3 aimPoint);
    void CallAllies(glm::vec3 threat);
    bool ContactAlive() const;
    bool Alerted() const;
    bool UnderFire() const;

    // Decisions and movement.
    Mode Choose() const;
    bool MoveTo(glm::vec3 point, float speed);
    void Halt();
    bool Arrived(float within) const;
    void CombatMove();
    std::optional<glm::vec3> FindCover();
    void FireRound();
    void SetCrouched(bool crouched);
    void Die(glm::vec3 direction, float force);
    void Gait(float dt);
    void PoseFlinch(glm::vec3 stance);
    void PoseDeath(engine::SceneObject& model);

    engine::Handle<engine::NavAgent> nav_;
    engine::Handle<NpcGun> gun_;
    engine::Handle<NpcRoster> roster_;
    engine::Handle<engine::SceneObject> body_;
    Mode chosen_ = Mode::Idle;  // what Live chose; mode_ is what it reports (Idle on watch)
    Mode mode_ = Mode::Idle;
    Contact contact_;
    // The sight and cover rays' hits, kept between frames so perceiving allocates nothing.
    mutable std::vector<engine::RaycastHit> hits_;
    glm::vec3 home_{0.0f};
    glm::vec3 facingGoal_{0.0f};
    bool faceGoal_ = false;
    bool hasOrder_ = false;
    bool orderRun_ = false;
    glm::vec3 order_{0.0f};
    bool hasLead_ = false;  // somewhere to investigate
    glm::vec3 lead_{0.0f};
    double leadTime_ = -1e9;
    double lastNoiseCheck_ = -1e9;
    double underFireUntil_ = -1e9;
    double flinchUntil_ = -1e9;
    double nextCoverSearch_ = 0.0;
    double nextMoveDecision_ = 0.0;
    double lastAllyCall_ = -1e9;
    double spawnTime_ = 0.0;
    bool dead_ = false;
    bool inCover_ = false;
    bool crouched_ = false;
    float crouchAmount_ = 0.0f;  // 0 standing .. 1 crouched, eased
    float gaitPhase_ = 0.0f;
    glm::vec3 modelRest_{0.0f};
    // The last hit, in the soldier's own frame: what it shows as a flinch and a fall.
    struct HitNote {
        HitZone::Part part = HitZone::Part::Torso;
        double time = -1e9;
        glm::vec3 along{0.0f, 0.0f, -1.0f};  // the round's way, flat, local
        float side = 0.0f;                   // +1 on its right, -1 on its left
        bool low = false;                    // a leg, not an arm
    };
    HitNote lastHit_;
    bool flinchPosed_ = false;  // the model is turned by a flinch
    float maxHealth_ = 0.0f;
    float standEyeHeight_ = 0.0f;
    double nextShout_ = 0.0;
    int waypoint_ = 0;
    bool backwards_ = false;
    std::vector<engine::Handle<engine::SceneObject>> patrolPoints_;
    int lastPoint_ = -1;
    engine::Handle<engine::SceneObject> legLeft_, legRight_;  // hip pivots, for the gait
};

}  // namespace framework
