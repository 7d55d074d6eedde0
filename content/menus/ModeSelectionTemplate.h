#pragma once
// ModeSelectionTemplate: the mode menu: mode choice with descriptions, the chapters with their
// badges and descriptions, the four mission panels with the 20 mission buttons and their locks, the
// mission details, the story panel, the loading panel and the loader.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class ModeSelectionTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
