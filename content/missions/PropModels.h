#pragma once
// PropModels: the simple models of the mission's things, built from the engine's shapes:
// the three collectibles, the rifle a dead soldier drops, and the extraction point the
// hostages are led to. The targets have their own (TargetTemplates).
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
    // A landing pad marked with a ring and a cross, a pole and a signal flag: seen from afar.
    static void ExtractionPoint(engine::SceneObject& root);
};

}  // namespace content
