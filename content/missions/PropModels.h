#pragma once
// PropModels: the simple models of the mission's things, built from the engine's shapes:
// the three collectibles, the rifle a dead soldier drops, and the stand-in hostage the
// levels use until the NPC package brings its own. The targets have their own
// (TargetTemplates).
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
}

namespace content {

class PropModels {
public:
    static void Briefcase(engine::SceneObject& root);
    static void File(engine::SceneObject& root);
    static void Newspaper(engine::SceneObject& root);
    // A soldier's rifle, its length along +Z and its middle at the origin, as held.
    static void DroppedRifle(engine::SceneObject& root);
    // A standing figure: body, head and, for a soldier, a gun.
    static void Figure(engine::SceneObject& root, glm::vec4 clothes, bool armed);
};

}  // namespace content
