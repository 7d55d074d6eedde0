#pragma once
// Catalog: registers every scene and template of the game with a World. The Host calls it
// once before loading scene 0; tests call it to get the real content.
namespace engine {
class World;
}

namespace content {

class Catalog {
public:
    static void RegisterAll(engine::World& world);
};

}  // namespace content
