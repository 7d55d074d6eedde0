#pragma once
// NpcRoster: the registry of NPC agents, on the scene object named "NPC Manager". Agents
// add themselves before their first frame and leave through UnregisterNPC (death, rescue);
// entries whose object is gone are dropped on their own. It answers the closest-target
// query the agents' watch and patrol passes ask, finds the agents near a point (alerts),
// and keeps the recent gunfire that agents may hear.
//
// A spatial grid on the ground plane, refilled at the first query of each frame, keeps a
// query from walking every agent. The grid only picks the agents to look at: each one is
// measured, and its faction and life read, as they are at the moment of the query. Only an
// agent that jumps across cells later in the same frame may be passed over until the next
// frame. Hooks: Update (listens for the player's gunfire, from either player kit).
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/npc/NpcAgent.h"
#include "framework/npc/NpcSpatialGrid.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class PlayerWeaponSet;

class NpcRoster : public engine::Component {
public:
    static constexpr const char* kObjectName = "NPC Manager";
    // The roster of the level: the NpcRoster on the active object named "NPC Manager".
    static NpcRoster* Find(const engine::World& world);

    // What the closest-target query proposes. It only proposes: whether the target is seen
    // is the agent's next sight test.
    struct Choice {
        enum class Kind { None, Player, Npc };
        Kind kind = Kind::None;
        engine::SceneObject* player = nullptr;  // Kind::Player
        NpcAgent* npc = nullptr;                // Kind::Npc
        float distance = 0.0f;                  // from the given position, metres
    };

    // A gunshot or other sound agents may hear: where, how far it carries, when (game time).
    struct Noise {
        glm::vec3 position{0.0f};
        float range = 0.0f;
        double time = 0.0;
        bool byPlayer = false;
    };

    // --- settings ---
    float cellSize = 16.0f;  // metres; read when the roster is created
    // The player; found by the tag "Player" when empty.
    engine::Handle<engine::SceneObject> player;
    // How far the player's unsilenced gunfire carries, metres.
    float playerGunfireRange = 60.0f;

    void OnCreate() override;
    void Update() override;

    // --- the list ---
    // Adding an agent twice keeps one entry.
    void RegisterNPC(NpcAgent& agent);
    void UnregisterNPC(NpcAgent& agent);
    bool IsRegistered(const NpcAgent& agent) const;
    // Live entries, in the order they registered.
    std::vector<NpcAgent*> Agents() const;
    std::size_t Count() const { return Agents().size(); }

    // Whether an agent of `faction` counts one of `other` as an enemy: 1 fights 2 and 3,
    // 2 fights 1 and 3, 3 fights everyone but 3; any other faction fights no NPC.
    static bool AreEnemies(int faction, int other);

    // The closest-target query. Among the live agents other than `caller` that are not
    // captives, the nearest enemy of `faction` closer than `range` (on equal distance the
    // one registered first).
    // The player's detection range is `range`, narrowed to caller.sneakRangeMod x range
    // while the player crouches and to 0.75 x that while prone, unless the caller has heard
    // the player. Outcome: the player when (faction is not 1, the player is nearer than
    // both the detection range and the nearest enemy agent) or the caller hunts; else that
    // enemy agent; else none.
    Choice FindClosestTarget(const NpcAgent& caller, glm::vec3 position, float range, int faction);

    // Calls visit(agent) for every live agent within `radius` of `centre`.
    template <class F>
    void ForEachNear(glm::vec3 centre, float radius, F&& visit) {
        Refresh();
        const int rings = grid_.RingsFor(radius);
        auto consider = [&](int id) {
            NpcAgent* agent = entries_[static_cast<std::size_t>(id)].agent.Get();
            if (!agent || glm::distance(agent->Position(), centre) > radius) return;
            if (agent->IsAlive()) visit(*agent);
        };
        if (UseGrid(rings)) {
            for (int r = 0; r <= rings; ++r) grid_.ForEachInRing(centre, r, consider);
        } else {
            for (int id = 0; id < static_cast<int>(entries_.size()); ++id) consider(id);
        }
    }

    // --- sounds ---
    void ReportNoise(glm::vec3 position, float range, bool byPlayer);
    // The latest noise made after `since` that a listener at `listener` with `hearingRange`
    // hears: one that carries to it and lies within its hearing range.
    std::optional<Noise> LatestNoiseHeard(glm::vec3 listener, float hearingRange,
                                          double since) const;

    // --- the player, as the query sees it ---
    struct PlayerView {
        engine::SceneObject* object = nullptr;
        glm::vec3 position{0.0f};
        bool crouched = false;
        bool prone = false;
    };
    std::optional<PlayerView> Player();

private:
    struct Entry {
        engine::Handle<NpcAgent> agent;
    };

    // Drops gone entries and refills the grid, once per frame (and after a change).
    void Refresh();
    bool UseGrid(int rings) const {
        const double cells = (2.0 * rings + 1.0) * (2.0 * rings + 1.0);
        return cells < static_cast<double>(entries_.size());
    }
    void ListenForPlayerGunfire();
    // A player's shot fired at `shotTime`: a noise, once per shot, while it is recent.
    void HearShot(glm::vec3 position, double shotTime, bool silenced);

    std::vector<Entry> entries_;  // registration order; an id is an index
    NpcSpatialGrid grid_;
    long long builtFrame_ = -1;
    bool dirty_ = true;

    static constexpr std::size_t kNoiseCount = 16;
    std::array<Noise, kNoiseCount> noises_{};
    std::size_t noiseCount_ = 0;  // how many have been reported (the ring wraps)
    engine::Handle<PlayerWeaponSet> weaponSet_;
    double lastPlayerShot_ = -1.0;
};

}  // namespace framework
