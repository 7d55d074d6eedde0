#pragma once
// SandboxSquad: what the test range shows of the NPCs: a squad of enemy soldiers on a
// beat of patrol points among walls and crates they can take cover behind, and one
// friendly soldier by the player's start who follows the player. Walk up to watch sight
// (crouch to get closer unseen), fire to be heard, shoot one to see it run for cover.
//
// Call Add() once the range's scenery is built: it adds the squad's cover, then bakes the
// navigation mesh of the whole scene (its own cover included), then places the soldiers.
// An "NPC Manager" with an NpcRoster is made when the scene has none. The squad's cover
// spans about 12 m either side of `squadCentre`.
#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace content {

class SandboxSquad {
public:
    static constexpr int kSoldiers = 4;

    static void Add(engine::World& world, glm::vec3 squadCentre, glm::vec3 followerStart);
};

}  // namespace content
