#pragma once
// LevelClearTemplate: the clear screen: bonus, Restart, Menu and Next, its loading panel and
// loader.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class LevelClearTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
