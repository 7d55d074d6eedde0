#pragma once
// SandboxSquad: what the test range shows of the NPCs: a squad of enemy soldiers on a
// beat of patrol points among walls and crates they can take cover behind, and one
// friendly soldier by the player's start who follows the player. Walk up to watch sight
// (crouch to get closer unseen), fire to be heard, shoot one to see it run for cover.
//
// Call Add() inside the batch that builds the range, with the range's root: the cover
// goes under that root, so the root's navigation mesh (NavMeshSurface) includes it. An
// "NPC Manager" with an NpcRoster is made when the scene has none.
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class SandboxSquad {
public:
    static constexpr int kSoldiers = 4;

    static void Add(engine::World& world, engine::SceneObject& levelRoot, glm::vec3 squadCentre,
                    glm::vec3 followerStart);
};

}  // namespace content
