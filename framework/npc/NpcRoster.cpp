/*
 * Keeps the registered agents in one ordered list and answers nearest-target queries through a
 * grid whose ids are indexes into that list. Registering or removing marks the pair stale; Refresh
 * purges gone agents and refills the grid before a query walks it, at most once a frame unless the
 * list changed. Update polls the player's weapon for new shots and writes them to a ring of recent
 * noises, which listeners read back newest first. Player() supplies both the query and the
 * listening with the player's current object, position and stance.
 */
#include "framework/npc/NpcRoster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/PlayerMovement.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

NpcRoster* NpcRoster::Find(const engine::World& world) {
    engine::SceneObject* manager = world.Find(kObjectName);
    return manager ? manager->GetComponent<NpcRoster>() : nullptr;
}

void NpcRoster::OnCreate() {
    // A floor of half a metre keeps zero, negative or NaN settings from reaching the grid.
    grid_ = NpcSpatialGrid(cellSize > 0.5f ? cellSize : 0.5f);
}

void NpcRoster::Update() {
    ListenForPlayerGunfire();
}

// --- the list ---

void NpcRoster::RegisterNPC(NpcAgent& agent) {
    if (IsRegistered(agent)) return;
    entries_.push_back({engine::Handle<NpcAgent>(&agent)});
    dirty_ = true;
}

void NpcRoster::UnregisterNPC(NpcAgent& agent) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.agent.Get() == &agent; });
    if (it == entries_.end()) return;
    // Erasing shifts the index of later entries, so the ids in the grid are wrong until dirty_
    // brings a rebuild.
    entries_.erase(it);
    dirty_ = true;
}

bool NpcRoster::IsRegistered(const NpcAgent& agent) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.agent.Get() == &agent; });
}

std::vector<NpcAgent*> NpcRoster::Agents() const {
    std::vector<NpcAgent*> live;
    for (const Entry& e : entries_) {
        NpcAgent* agent = e.agent.Get();
        if (agent && !agent->IsDestroying() && !agent->Object().IsDestroying())
            live.push_back(agent);
    }
    return live;
}

void NpcRoster::Refresh() {
    const long long frame = GetWorld().clock.FrameCount();
    if (frame == builtFrame_ && !dirty_) return;
    // The purge comes first because the loop below uses indexes as ids and dereferences each
    // handle without a test.
    std::erase_if(entries_, [](const Entry& e) {
        NpcAgent* agent = e.agent.Get();
        return !agent || agent->IsDestroying() || agent->Object().IsDestroying();
    });
    grid_.Clear();
    for (int id = 0; id < static_cast<int>(entries_.size()); ++id) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        grid_.Insert(id, e.agent->Position());
    }
    builtFrame_ = frame;
    dirty_ = false;
}

bool NpcRoster::AreEnemies(int faction, int other) {
    switch (faction) {
        case 1:
            return other == 2 || other == 3;
        case 2:
            return other == 1 || other == 3;
        case 3:
            // Not symmetric for other values: faction 3 attacks a faction 0 agent, which has no
            // NPC enemies itself.
            return other != 3;
        default:
            return false;
    }
}

// --- the query ---

NpcRoster::Choice NpcRoster::FindClosestTarget(const NpcAgent& caller, glm::vec3 position,
                                               float range, int faction) {
    Refresh();
    std::optional<PlayerView> seen = Player();
    const bool hunts = caller.huntPlayer;

    // The nearest enemy agent. A hunter with a player to chase never needs it.
    NpcAgent* nearest = nullptr;
    int nearestId = -1;
    float nearestDistance = kInfinity;
    auto consider = [&](int id) {
        const Entry& e = entries_[static_cast<std::size_t>(id)];
        NpcAgent* other = e.agent.Get();
        if (!other || other == &caller || other->captive || !AreEnemies(faction, other->factionNum))
            return;
        const float d = glm::distance(position, other->Position());
        if (!(d < range)) return;
        // Ties go to the earlier registration, as a scan of the list in order would.
        if (!(d < nearestDistance || (d == nearestDistance && id < nearestId))) return;
        // Tested before the candidate is stored, so a dead or disabled agent cannot hide a live
        // one farther away.
        if (!other->IsAlive()) return;
        nearest = other;
        nearestId = id;
        nearestDistance = d;
    };
    const bool wantNpc = !(hunts && seen) && (faction >= 1 && faction <= 3) && range > 0.0f;
    if (wantNpc) {
        const int rings = grid_.RingsFor(range);
        // The grid is used only when the rings cover fewer cells than there are entries: two rings
        // make 5 x 5 = 25 cells, so 25 agents are still scanned as a list.
        if (UseGrid(rings)) {
            for (int r = 0; r <= rings; ++r) {
                // With 16 m cells, an enemy found at 20 m does not end the search after ring 1 (20
                // > 16) but does after ring 2 (20 < 32).
                grid_.ForEachInRing(position, r, consider);
                // Ring r + 1 lies at least r cells away: nothing there can be nearer.
                if (nearest && nearestDistance < static_cast<float>(r) * grid_.CellSize()) break;
            }
        } else {
            for (int id = 0; id < static_cast<int>(entries_.size()); ++id) consider(id);
        }
    }

    Choice choice;
    if (seen) {
        const float playerDistance = glm::distance(position, seen->position);
        // With range 50 and sneakRangeMod 0.4, a crouching player is noticed inside 20 m and a
        // prone one inside 15 m; prone is tested first, so it wins if both flags are set.
        float detection = range;
        if (!caller.heardPlayer) {
            if (seen->prone) {
                detection = 0.75f * caller.sneakRangeMod * range;
            } else if (seen->crouched) {
                detection = caller.sneakRangeMod * range;
            }
        }
        // nearestDistance is still infinite when no enemy was found, so that test then passes; on
        // equal distance the agent wins. A hunter takes the player at whatever distance and for
        // whatever faction.
        const bool noticed =
            faction != 1 && playerDistance < detection && playerDistance < nearestDistance;
        if (noticed || hunts) {
            choice.kind = Choice::Kind::Player;
            choice.player = seen->object;
            choice.distance = playerDistance;
            return choice;
        }
    }
    if (nearest) {
        choice.kind = Choice::Kind::Npc;
        choice.npc = nearest;
        choice.distance = nearestDistance;
    }
    return choice;
}

std::optional<NpcRoster::PlayerView> NpcRoster::Player() {
    if (!player) player = GetWorld().FindWithTag("Player");
    engine::SceneObject* object = player.Get();
    if (!object || !object->ActiveInHierarchy() || object->IsDestroying()) return std::nullopt;
    PlayerView view;
    view.object = object;
    view.position = object->transform.Position();
    if (const auto* motor = object->GetComponent<PlayerMotor>()) {
        view.crouched = motor->crouched;
        view.prone = motor->prone;
    } else if (const auto* movement = object->GetComponent<PlayerMovement>()) {
        view.crouched = movement->crouched;  // the lightweight set's player
    }
    return view;
}

// --- sounds ---

void NpcRoster::ReportNoise(glm::vec3 position, float range, bool byPlayer) {
    // The count keeps growing and the modulo picks the slot, so the seventeenth noise (16 % 16 =
    // 0) overwrites the first.
    noises_[noiseCount_ % kNoiseCount] = Noise{position, range, Time().GameTime(), byPlayer};
    ++noiseCount_;
}

std::optional<NpcRoster::Noise> NpcRoster::LatestNoiseHeard(glm::vec3 listener, float hearingRange,
                                                            double since) const {
    const std::size_t kept = std::min(noiseCount_, kNoiseCount);
    for (std::size_t back = 1; back <= kept; ++back) {
        const Noise& n = noises_[(noiseCount_ - back) % kNoiseCount];
        if (n.time <= since) break;  // older ones follow
        const float d = glm::distance(n.position, listener);
        // Both limits must hold: a shot carrying 60 m is missed at 50 m by a listener whose
        // hearing range is 40.
        if (d < n.range && d < hearingRange) return n;
    }
    return std::nullopt;
}

void NpcRoster::ListenForPlayerGunfire() {
    std::optional<PlayerView> seen = Player();
    if (!seen) return;
    // The lightweight set's player keeps its last shot on its selector.
    if (const auto* selector = seen->object->GetComponent<GunSelector>()) {
        HearShot(seen->position, selector->lastShotTime, selector->lastShotSilenced);
        return;
    }
    // The weapon set sits on the weapon holder, which the camera rig may carry apart from
    // the player's body.
    if (!weaponSet_) {
        engine::SceneObject* holder = nullptr;
        if (auto* vitals = seen->object->GetComponent<PlayerVitals>())
            holder = vitals->weaponObj.Get();
        if (!holder) holder = GetWorld().Find("FPS Weapons");
        if (holder) weaponSet_ = holder->GetComponentInChildren<PlayerWeaponSet>();
        if (!weaponSet_) return;
    }
    const WeaponHandler* weapon = weaponSet_->CurrentWeaponHandler();
    if (!weapon || weapon->kind != WeaponHandler::Kind::Gun) return;
    HearShot(seen->position, weapon->lastShotTime, weapon->silenced);
}

// The weapon shows the same shot time until its next round, so comparing it with the stored one
// keeps later frames from reporting it again. A shot at 10.0 first read at 10.6 is too old (10.0 <
// 10.1) and makes no noise, but its time is still stored.
void NpcRoster::HearShot(glm::vec3 position, double shotTime, bool silenced) {
    // Every round of a burst is heard, not only the pull that started it.
    if (shotTime > lastPlayerShot_ && shotTime > Time().GameTime() - 0.5) {
        if (!silenced) ReportNoise(position, playerGunfireRange, true);
    }
    lastPlayerShot_ = shotTime;
}

}  // namespace framework
