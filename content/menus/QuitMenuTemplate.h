#pragma once
// QuitMenuTemplate: the quit confirmation over whatever screen is open.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class QuitMenuTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
