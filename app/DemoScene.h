#pragma once
// The scene the window shows until the game's own scenes exist: a floor, lit boxes and
// shapes under a gradient sky, and a few overlay panels. The screenshot smoke test looks
// for the badge at its place and colour.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace app {

struct DemoScene {
    // An opaque overlay rectangle in screen pixels from the bottom left.
    static constexpr glm::vec2 kBadgeMin{24.0f, 24.0f};
    static constexpr glm::vec2 kBadgeMax{184.0f, 72.0f};
    static constexpr glm::vec4 kBadgeColor{0.95f, 0.55f, 0.1f, 1.0f};

    // Builds the scene into the world's current scene (the systems must be in place).
    static void Build(engine::World& world);
};

}  // namespace app
