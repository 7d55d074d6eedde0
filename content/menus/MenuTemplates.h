#pragma once
// MenuTemplates: registers the menu screens ("Menus/...") with a World.
namespace engine {
class World;
}

namespace content {

class MenuTemplates {
public:
    static void Register(engine::World& world);
};

}  // namespace content
