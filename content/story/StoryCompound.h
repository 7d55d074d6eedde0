#pragma once
// StoryCompound: the story's level, "Levels/StoryCompound": a walled compound at night. The
// player starts in the dark outside its south wall; a ladder leads up the wall onto the
// barracks roof and another down into the west yard. Guards walk the yards and watch the
// gate; the intelligence lies on a table in the command house in the north-east, shut but
// for a hatch in its roof: a ladder goes up its east wall, another down through the hatch.
// The way out is up a ladder onto the garage in the east, across its roof to the wall and
// down a ladder outside, to the extraction point. Moonlight, lamps and lit windows light it; fog
// closes it in.
//
// Its root carries the navigation mesh surface (the compound and the ground around it);
// the trees beyond lie under "Surroundings", off the mesh. Named for others: the player
// spawner ("PlayerSpawner", tagged so), the intelligence ("Intel") and the extraction point
// ("Extraction"), each with a StoryGoal, and the ladders ("Ladder ..." with LadderFps).
#include <string_view>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class StoryCompound {
public:
    static constexpr std::string_view kPath = "Levels/StoryCompound";

    static void Register(engine::World& world);
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
    // The scene's sky, light and fog (applied by the scene when it builds).
    static void ApplyNightLook(engine::World& world, engine::SceneObject& parent);
};

}  // namespace content
