/*
 * Plays the story's guards and route through the same axes and buttons a person uses. Fly decides
 * between three tasks, in this order: Fight a guard that sees the player, Stalk an unaware one
 * from behind, or follow the Route to the objective. The tasks share one path (`path_`, `next_`)
 * and one plan time; Follow walks whatever path is there, so a change of task sets `planTime_` to
 * -100 to have the path rebuilt. Plan and NavWalk produce those paths, and Holding and Sneak bring
 * weapon and stance into line over several frames.
 */
#include "app/StoryPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "app/PilotHands.h"
#include "app/PilotLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/PlayerMovement.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "game/player/LadderFps.h"

namespace app {

namespace {

using Mode = framework::TacticalAgent::Mode;

// Both are compared with the GunSelector's `currentWeapon`, so they must match the order of its
// weapons.
constexpr int kKnife = 0;
constexpr int kCarbine = 1;
constexpr float kChest = 1.3f;
constexpr float kHead = 1.6f;
constexpr float kReached = 0.7f;      // flat metres to a waypoint
constexpr float kSameLevel = 1.2f;    // height difference still on a waypoint's level
constexpr float kPathEnd = 0.8f;      // a walk ending this close reaches its goal
constexpr float kGoalReach = 1.5f;    // flat metres from the objective that reach it
constexpr double kReplanEvery = 4.0;  // seconds, on the route
constexpr double kCalmAfter = 3.0;    // seconds without being seen ends a fight

float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Degrees between a guard's facing and the line from it to `point`: 180 right behind it.
float BehindAngle(const framework::TacticalAgent& guard, glm::vec3 point) {
    glm::vec3 to = point - guard.GetTransform().Position();
    glm::vec3 facing = guard.GetTransform().Forward();
    to.y = facing.y = 0.0f;
    // On top of the guard, or with a facing straight up or down, there is no flat direction to
    // measure. The 0 returned keeps StalkTarget from choosing that guard.
    if (glm::length(to) < 1e-4f || glm::length(facing) < 1e-4f) return 0.0f;
    const float c = glm::dot(glm::normalize(to), glm::normalize(facing));
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

// Having no contact isn't enough: a guard in another mode than Patrol or Idle doesn't count as
// unaware either.
bool Unaware(const framework::TacticalAgent& guard) {
    return !guard.IsDead() && !guard.HasContact() &&
           (guard.Current() == Mode::Patrol || guard.Current() == Mode::Idle);
}

}  // namespace

// Gathers raw pointers for use at once and not for keeping across frames. One missing part makes
// it false, so the tasks can use each of them unchecked; on false the rig may be partly filled.
bool StoryPilot::FindRig(Rig& rig) const {
    engine::World& world = GetWorld();
    rig.player = world.FindWithTag("Player");
    if (!rig.player) return false;
    rig.movement = rig.player->GetComponent<framework::PlayerMovement>();
    rig.selector = rig.player->GetComponent<framework::GunSelector>();
    rig.vitals = rig.player->GetComponent<framework::PlayerVitals>();
    rig.look = rig.movement ? rig.movement->look.Get() : nullptr;
    engine::Camera* camera = engine::Camera::Main(world);
    rig.camera = camera ? &camera->Object() : nullptr;
    return rig.movement && rig.selector && rig.vitals && rig.look && rig.camera;
}

engine::SceneObject* StoryPilot::Objective() const {
    // The story's objective is the one thing the minimap marks as a pickup.
    for (auto* marker : GetWorld().FindObjectsOfType<framework::MinimapMarker>()) {
        if (marker->kind == framework::MinimapMarker::Kind::Pickup && marker->Shown())
            return &marker->Object();
    }
    return nullptr;
}

// A guard counts when its contact is the player and is visible at this moment. Of several, the
// nearest in a straight line wins.
framework::TacticalAgent* StoryPilot::SeenBy(const Rig& rig) const {
    framework::TacticalAgent* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const glm::vec3 me = rig.player->transform.Position();
    for (auto* guard : GetWorld().FindObjectsOfType<framework::TacticalAgent>()) {
        if (guard->IsDead() || !guard->ContactVisible() || guard->ContactObject() != rig.player)
            continue;
        const float d = glm::distance(guard->GetTransform().Position(), me);
        if (d < best) {
            best = d;
            nearest = guard;
        }
    }
    return nearest;
}

// Finds the nearest unaware guard on the player's level that has its back turned and can be walked
// to. `bestDistance` starts at `stalkRange` and shrinks with each find, so it is both the limit
// and the running best.
framework::TacticalAgent* StoryPilot::StalkTarget(const Rig& rig) const {
    const glm::vec3 me = rig.player->transform.Position();
    framework::TacticalAgent* best = nullptr;
    float bestDistance = stalkRange;
    for (auto* guard : GetWorld().FindObjectsOfType<framework::TacticalAgent>()) {
        const glm::vec3 at = guard->GetTransform().Position();
        if (!Unaware(*guard) || std::abs(at.y - me.y) > kSameLevel) continue;
        const float d = Flat(at, me);
        // The cheap tests come before the path search. At 110 degrees or more the player is behind
        // the guard's shoulder; one standing square to its side, at 90, is turned down.
        if (d >= bestDistance || BehindAngle(*guard, me) < 110.0f) continue;
        std::vector<glm::vec3> corners;
        float length = 0.0f;
        // Turns down a guard that is near in a straight line but a long walk away, such as behind
        // a wall: with a range of 10, a walk over 15 is too far.
        if (!NavWalk(me, at, corners, length) || length > stalkRange * 1.5f) continue;
        best = guard;
        bestDistance = d;
    }
    return best;
}

bool StoryPilot::InView(const Rig& rig, const engine::SceneObject& guard) const {
    return PilotLook::InSight(GetWorld(), rig.camera->transform.Position(), guard, kChest);
}

bool StoryPilot::WouldBeSeen(const Rig& rig, glm::vec3 feet, bool crouched) const {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    const glm::vec3 body = feet + glm::vec3(0.0f, crouched ? 0.8f : 1.3f, 0.0f);
    for (auto* guard : GetWorld().FindObjectsOfType<framework::TacticalAgent>()) {
        if (guard->IsDead() || guard->HasContact()) continue;
        const glm::vec3 eye = guard->EyePoint();
        // A crouching player goes unnoticed beyond the guard's sneak range.
        const float range = crouched ? guard->sightRange * guard->sneakRangeMod : guard->sightRange;
        const float distance = glm::distance(eye, body);
        if (distance > range + 1.0f) continue;
        if (180.0f - BehindAngle(*guard, feet) > guard->viewAngle * 0.5f + 15.0f) continue;
        // Without physics nothing can be found in the way, so the answer leans to caution.
        if (!physics) return true;
        bool blocked = false;
        for (const engine::RaycastHit& hit :
             physics->RaycastAll(eye, body - eye, distance, engine::Layers::kDefaultRaycast,
                                 engine::QueryTriggers::Ignore)) {
            // The ray starts at the guard's eye, so its own colliders are passed over. The first
            // other hit settles the matter: the player's own body is no cover, anything else is.
            if (!hit.object || hit.object == &guard->Object() ||
                hit.object->IsDescendantOf(guard->Object()))
                continue;
            blocked = hit.object != rig.player && !hit.object->IsDescendantOf(*rig.player);
            break;
        }
        if (!blocked) return true;
    }
    return false;
}

// Crouch is a toggle, so it is tapped only while the stance differs from the one wanted. The half
// second between taps gives the stance time to change; a second tap too soon would undo the first.
// On a ladder the stance is left alone.
void StoryPilot::Sneak(const Rig& rig, bool wanted) {
    const double now = Time().GameTime();
    if (rig.movement->crouched == wanted || now - lastCrouch_ < 0.5 || rig.movement->OnLadder())
        return;
    lastCrouch_ = now;
    hands_.Tap(GetWorld(), "Crouch");
}

// --- the way ---

bool StoryPilot::NavWalk(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                         float& length, float reach) const {
    const auto* nav = GetWorld().System<engine::NavWorld>();
    if (!nav) return false;
    // The path found may stop short of the goal, so its end is checked against both height and
    // `reach` before it counts as a walk.
    std::vector<glm::vec3> walk = nav->FindPath(from, to, 1.5f);
    if (walk.empty() || std::abs(walk.back().y - to.y) > kSameLevel ||
        Flat(walk.back(), to) > reach)
        return false;
    length = 0.0f;
    for (std::size_t i = 1; i < walk.size(); ++i) length += glm::distance(walk[i - 1], walk[i]);
    // The first point is where the walk starts and is dropped, or the follower might turn back to
    // it. A path of a single point keeps it, so `corners` isn't empty on success.
    corners.assign(walk.begin() + (walk.size() > 1 ? 1 : 0), walk.end());
    return true;
}

// Finds the shortest way over walks and ladders together, as a small graph: place 0 is the start,
// 1 the goal, and each ladder adds a foot and a top. An empty result means no way was found.
std::vector<StoryPilot::Waypoint> StoryPilot::Plan(glm::vec3 from, glm::vec3 to) const {
    // The places: where it stands, where it goes, and each ladder's foot and top.
    std::vector<glm::vec3> places{from, to};
    std::vector<std::pair<int, int>> ladders;
    for (const game::LadderFps* ladder : GetWorld().FindObjectsOfType<game::LadderFps>()) {
        if (!ladder->ladderBottom || !ladder->ladderTop) continue;
        const glm::vec3 out = ladder->GetTransform().Forward();  // toward the climber
        // Both ends are moved off the ladder itself, the foot toward the climber and the top onto
        // the floor beyond, where a walk can begin or end.
        const glm::vec3 foot = ladder->ladderBottom->transform.Position() + out * 0.6f;
        const glm::vec3 top = ladder->ladderTop->transform.Position() - out * 1.2f;
        ladders.emplace_back(static_cast<int>(places.size()), static_cast<int>(places.size()) + 1);
        places.push_back(foot);
        places.push_back(top);
    }
    const int n = static_cast<int>(places.size());
    constexpr float kNone = std::numeric_limits<float>::max();
    std::vector<std::vector<float>> cost(n, std::vector<float>(n, kNone));
    std::vector<std::vector<std::vector<glm::vec3>>> walks(n,
                                                           std::vector<std::vector<glm::vec3>>(n));
    std::vector<std::vector<bool>> straight(n, std::vector<bool>(n, false));
    // The goal may stand on something (the intelligence lies on a table): near it will do.
    const auto reach = [](int index) { return index == 1 ? kGoalReach : kPathEnd; };
    // Every ordered pair gets its own path search, so the cost grows with the square of the
    // places: one ladder means 4 places and 12 searches, three ladders mean 8 and 56.
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (a == b) continue;
            float length = 0.0f;
            if (NavWalk(places[a], places[b], walks[a][b], length, reach(b))) cost[a][b] = length;
        }
    }
    for (auto [foot, top] : ladders) {
        // Climbing is weighed at one and a half times its length: 6 m between foot and top costs
        // 9, so a walk of 8 m is preferred. This link replaces a walk found between the same two
        // places.
        const float climb = glm::distance(places[foot], places[top]) * 1.5f;
        cost[foot][top] = cost[top][foot] = climb;
        straight[foot][top] = straight[top][foot] = true;
    }
    // The cheapest way from 0 to 1.
    std::vector<float> best(n, kNone);
    std::vector<int> via(n, -1);
    std::vector<bool> done(n, false);
    best[0] = 0.0f;
    // Dijkstra's algorithm: each round settles the cheapest open place and tries to shorten the
    // way to the others through it. It stops early when no open place can be reached.
    for (int round = 0; round < n; ++round) {
        int u = -1;
        for (int i = 0; i < n; ++i)
            if (!done[i] && best[i] < kNone && (u < 0 || best[i] < best[u])) u = i;
        if (u < 0) break;
        done[u] = true;
        for (int v = 0; v < n; ++v) {
            if (cost[u][v] < kNone && best[u] + cost[u][v] < best[v]) {
                best[v] = best[u] + cost[u][v];
                via[v] = u;
            }
        }
    }
    if (best[1] == kNone) return {};
    std::vector<int> chain;
    // Walks back from the goal until the start, whose `via` stays -1 because no cost is negative.
    // Inserting at the front turns 1, 3, 2, 0 into 0, 2, 3, 1: to the foot, up the ladder, on to
    // the goal.
    for (int v = 1; v >= 0; v = via[v]) chain.insert(chain.begin(), v);
    std::vector<Waypoint> way;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const int a = chain[i - 1], b = chain[i];
        if (straight[a][b]) {
            way.push_back({places[b], true});
        } else {
            for (const glm::vec3& corner : walks[a][b]) way.push_back({corner, false});
        }
    }
    return way;
}

// --- the controls ---

void StoryPilot::Stick(float forward, float side) {
    if (auto* input = GetWorld().System<engine::Input>()) {
        input->SetAxis("Vertical", forward);
        input->SetAxis("Horizontal", side);
    }
}

void StoryPilot::Idle() {
    LetGo("Fire1");
}

// Asks for a weapon and tells whether it is ready. It steps through the weapons one tap at a time,
// at least 0.8 s apart and not during a switch, so callers repeat the call each frame and hold
// still until it is true.
bool StoryPilot::Holding(const Rig& rig, int weapon) {
    if (rig.selector->currentWeapon == weapon && !rig.selector->switching) return true;
    const double now = Time().GameTime();
    if (!rig.selector->switching && now - lastSwitch_ > 0.8) {
        lastSwitch_ = now;
        hands_.Tap(GetWorld(), "NextWeapon");
    }
    return false;
}

// Walks toward the next waypoint at `speed`; false once the path is used up or empty, in which
// case the stick is left as it was and the caller must set it.
bool StoryPilot::Follow(const Rig& rig, float speed) {
    const glm::vec3 me = rig.player->transform.Position();
    // The end of a climb is reached only off the ladder, level with it: turned away too
    // soon, the climber would go back the way it came.
    const auto reached = [&](const Waypoint& w) {
        if (Flat(w.at, me) >= kReached) return false;
        if (!w.straight) return std::abs(w.at.y - me.y) < kSameLevel;
        return std::abs(w.at.y - me.y) < 0.5f && !rig.movement->OnLadder();
    };
    while (next_ < path_.size() && reached(path_[next_])) ++next_;
    if (next_ >= path_.size()) return false;
    const glm::vec3 goal = path_[next_].at;
    float yawError = 0.0f, pitchError = 0.0f;
    // Level with the eye: a ladder is climbed looking at it, not at the sky.
    Aim(rig, {goal.x, rig.camera->transform.Position().y, goal.z}, yawError, pitchError);

    const double now = Time().GameTime();
    // Being stuck makes the plan out of date, so the task that owns the path builds a new one on
    // its next turn.
    if (Stuck(now, me, 2.5, 0.4f, !rig.movement->OnLadder())) planTime_ = -100.0;
    if (Unsticking(now)) {
        Stick(0.3f, UnstickSide());
    } else {
        // Turns nearly on the spot until the waypoint is within 35 degrees, so it doesn't walk
        // wide around corners. On a ladder it keeps full speed whatever the angle.
        Stick(std::abs(yawError) < 35.0f || rig.movement->OnLadder() ? speed : 0.2f, 0.0f);
    }
    return true;
}

// --- the tasks ---

void StoryPilot::Route(const Rig& rig) {
    engine::SceneObject* objective = Objective();
    if (!objective) {
        Idle();
        return;
    }
    const double now = Time().GameTime();
    // A new objective is planned for at once, the same one again every 4 s. The timed plan waits
    // while on a ladder, where the path would have to start in mid-climb.
    if (goal_.Get() != objective || (now - planTime_ > kReplanEvery && !rig.movement->OnLadder())) {
        const bool fresh = goal_.Get() != objective;
        std::vector<Waypoint> way =
            Plan(rig.player->transform.Position(), objective->transform.Position());
        // A failed plan for the same goal keeps the old path, which may still lead there. For a
        // new goal the old path is dropped even then, since it leads elsewhere. The time is noted
        // either way, so a failure isn't retried each frame.
        if (!way.empty() || fresh) {
            path_ = std::move(way);
            next_ = 0;
        }
        goal_ = objective;
        planTime_ = now;
    }
    // Near guards it goes crouched, and stands for a ladder just ahead.
    const glm::vec3 me = rig.player->transform.Position();
    // Any living guard within 26 m counts, on whatever floor and whether or not it is aware.
    bool guardsNear = false;
    for (auto* guard : GetWorld().FindObjectsOfType<framework::TacticalAgent>())
        guardsNear =
            guardsNear || (!guard->IsDead() && Flat(guard->GetTransform().Position(), me) < 26.0f);
    const bool ladderAhead =
        next_ < path_.size() && path_[next_].straight && Flat(path_[next_].at, me) < 3.0f;
    Sneak(rig, guardsNear && !ladderAhead);

    // A step ahead that an unaware guard would see: hold back until it looks away.
    if (next_ < path_.size() && !rig.movement->OnLadder()) {
        const glm::vec3 to = path_[next_].at - me;
        // Looks at most 3 m along the line to the waypoint: one 10 m off is tested 3 m ahead, one
        // 2 m off at the waypoint itself. Standing on it, the test falls back to the present spot
        // and avoids dividing by zero.
        const float along = std::min(3.0f, glm::length(to));
        const glm::vec3 ahead = along > 1e-3f ? me + to / glm::length(to) * along : me;
        const bool crouched = rig.movement->crouched;
        // Waiting helps only if the present spot passes the test that the next one fails;
        // otherwise it walks on.
        if (WouldBeSeen(rig, ahead, crouched) && !WouldBeSeen(rig, me, crouched)) {
            // A negative value means no wait is running. After 12 s it goes on regardless, and the
            // old start is kept so that the wait doesn't begin anew while the same test holds.
            if (waitingSince_ < 0.0) waitingSince_ = now;
            if (now - waitingSince_ < 12.0) {
                Stick(0.0f, 0.0f);
                return;
            }
        } else {
            waitingSince_ = -1.0;
        }
    }
    if (!Follow(rig, 1.0f)) {
        // The plan ran out short of the goal (or there is none): straight at it.
        path_ = {{objective->transform.Position(), true}};
        next_ = 0;
        Follow(rig, 1.0f);
    }
}

void StoryPilot::Stalk(const Rig& rig, framework::TacticalAgent& guard) {
    Sneak(rig, false);  // up and quick: it is behind, out of the guard's sight
    const glm::vec3 me = rig.player->transform.Position();
    const glm::vec3 at = guard.GetTransform().Position();
    const double now = Time().GameTime();
    if (!Holding(rig, kKnife)) {
        Stick(0.0f, 0.0f);
        return;
    }
    auto* input = GetWorld().System<engine::Input>();
    // Within reach it stops following the path and steers by aim alone, at head height.
    if (Flat(me, at) < stabRange) {
        float yawError = 0.0f, pitchError = 0.0f;
        Aim(rig, at + glm::vec3(0.0f, kHead, 0.0f), yawError, pitchError);
        Stick(0.4f, 0.0f);  // keeping up with its walk
        const bool onTarget = std::abs(yawError) < 10.0f && std::abs(pitchError) < 12.0f;
        if (input) input->SetButton("Fire1", onTarget);
        // Fly credits a knifed guard by this time, so it is set only while the blow is on target.
        if (onTarget) lastStab_ = now;
        return;
    }
    if (input) input->SetButton("Fire1", false);
    // The guard moves, so the path is rebuilt every 0.4 s toward a point 0.8 m behind its back.
    // The guard's own position is added last, which still gives Follow a target when no walk is
    // found.
    if (now - planTime_ > 0.4) {
        std::vector<glm::vec3> corners;
        float length = 0.0f;
        const glm::vec3 behind = at - guard.GetTransform().Forward() * 0.8f;
        path_.clear();
        next_ = 0;
        if (NavWalk(me, behind, corners, length))
            for (const glm::vec3& c : corners) path_.push_back({c, false});
        path_.push_back({at, true});
        planTime_ = now;
    }
    Follow(rig, 1.0f);
}

void StoryPilot::Fight(const Rig& rig, framework::TacticalAgent& guard) {
    Sneak(rig, false);
    auto* input = GetWorld().System<engine::Input>();
    const double now = Time().GameTime();
    const glm::vec3 at = guard.GetTransform().Position();
    if (!Holding(rig, kCarbine)) {
        if (input) input->SetButton("Fire1", false);
        Stick(0.0f, 0.0f);
        return;
    }
    if (InView(rig, guard.Object())) {
        float yawError = 0.0f, pitchError = 0.0f;
        Aim(rig, at + glm::vec3(0.0f, kChest, 0.0f), yawError, pitchError);
        // Sidesteps without advancing, to be harder to hit while it aims and fires.
        Stick(0.0f, StrafeSide(now) * 0.8f);
        // The vertical tolerance is half as wide again as the sideways one: 4 degrees of yaw would
        // allow 6 of pitch.
        const bool onTarget =
            std::abs(yawError) < fireWithin && std::abs(pitchError) < fireWithin * 1.5f;
        if (input) input->SetButton("Fire1", onTarget);
        Progressed(now, rig.player->transform.Position());
        return;
    }
    // Out of sight: after it.
    if (input) input->SetButton("Fire1", false);
    if (now - planTime_ > 0.6) {
        std::vector<glm::vec3> corners;
        float length = 0.0f;
        // Cleared before the search, so a guard that can't be reached leaves an empty path and the
        // player stands still rather than following an old one.
        path_.clear();
        next_ = 0;
        if (NavWalk(rig.player->transform.Position(), at, corners, length))
            for (const glm::vec3& c : corners) path_.push_back({c, false});
        planTime_ = now;
    }
    if (!Follow(rig, 1.0f)) Stick(0.0f, 0.0f);
}

void StoryPilot::Report(const Rig& rig) {
    if (!ReportDue(Time().GameTime())) return;
    const char* task = task_ == Task::Fight   ? "fighting"
                       : task_ == Task::Stalk ? "stalking"
                                              : "on the way";
    const glm::vec3 me = rig.player->transform.Position();
    report("bot: t=" + std::to_string(static_cast<int>(Time().TimeSinceLevelLoad())) + "s " + task +
           " at (" + std::to_string(static_cast<int>(me.x)) + ", " +
           std::to_string(static_cast<int>(me.y)) + ", " + std::to_string(static_cast<int>(me.z)) +
           "), health " + std::to_string(static_cast<int>(rig.vitals->hitPoints)) +
           ", guards knifed " + std::to_string(knifed_));
}

// The path still leads to the guard and the trigger may still be held, so both are reset here.
void StoryPilot::BackToRoute(engine::Input& input) {
    task_ = Task::Route;
    input.SetButton("Fire1", false);
    planTime_ = -100.0;
}

// Runs one turn of the pilot. A task that keeps control returns; one that ends falls through, so a
// new stalk or the route starts in the same turn and no frame goes without orders.
void StoryPilot::Fly(const Rig& rig, engine::Input& input) {
    const double now = Time().GameTime();
    lastHealth_ = static_cast<int>(rig.vitals->hitPoints);
    Report(rig);
    engine::SceneObject* objective = Objective();
    // Reported once, when the objective shown is no longer the one named "Intel". Having no
    // objective at all doesn't count as taking it.
    if (!intelReported_ && objective && objective->Name() != "Intel") {
        intelReported_ = true;
        if (report)
            report("bot: intel taken at " +
                   std::to_string(static_cast<int>(Time().TimeSinceLevelLoad())) + " s");
    }

    if (framework::TacticalAgent* seer = SeenBy(rig)) {
        lastSeen_ = now;
        // A nearer guard that sees the player becomes the new quarry at once, but `fights_` rises
        // only on entering the task, so several guards in a row make one fight.
        if (task_ != Task::Fight || quarry_.Get() != seer) {
            if (task_ != Task::Fight) {
                ++fights_;
                if (report) report("bot: seen by a guard, fighting");
            }
            task_ = Task::Fight;
            quarry_ = seer;
            planTime_ = -100.0;
        }
    }
    if (task_ == Task::Fight) {
        framework::TacticalAgent* guard = quarry_.Get();
        // Seen last at 40 s, the fight ends just after 43 s unless a guard sees the player again.
        if (!guard || guard->IsDead() || now - lastSeen_ > kCalmAfter) {
            BackToRoute(input);
        } else {
            Fight(rig, *guard);
            return;
        }
    }
    if (task_ == Task::Stalk) {
        framework::TacticalAgent* guard = quarry_.Get();
        // The guard's object may be gone by now, so its death is judged by the handle and by a
        // blow on target within the last second. BackToRoute then leaves the task, so it is
        // counted once.
        if ((!guard || guard->IsDead()) && now - lastStab_ < 1.0) {
            ++knifed_;
            if (report) report("bot: a guard knifed from behind");
        }
        // Gives up on a guard that has noticed something or died, and after 25 s on one it can't
        // catch, so the route isn't held up for good.
        if (!guard || !Unaware(*guard) || now - taskStart_ > 25.0) {
            BackToRoute(input);
        } else {
            Stalk(rig, *guard);
            return;
        }
    }
    // No stalk begins in mid-climb; the ladder is finished first.
    if (!rig.movement->OnLadder()) {
        if (framework::TacticalAgent* guard = StalkTarget(rig)) {
            task_ = Task::Stalk;
            quarry_ = guard;
            taskStart_ = now;
            planTime_ = -100.0;
            Stalk(rig, *guard);
            return;
        }
    }
    input.SetButton("Fire1", false);
    Route(rig);
}

}  // namespace app
