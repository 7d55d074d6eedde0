#pragma once
// OutdoorLook: how an open-air scene is lit: a gradient sky with a sun disc and clouds,
// hemisphere ambient light (the sky's from above, a darker bounce from the ground below),
// linear distance fog, tone mapping and one directional sun that casts shadows. Each scene holds
// its own values; Apply writes the first three into the world's RenderSettings (a world without
// them keeps its look), and AddSun makes the sun where the scene wants it in its hierarchy.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Light;
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct OutdoorLook {
    const char* skyName = "Sky";
    glm::vec4 skyTop{1.0f}, skyHorizon{1.0f}, skyGround{1.0f};
    glm::vec3 ambient{0.0f};
    float fogStart = 0.0f, fogEnd = 0.0f;  // metres from the camera
    glm::vec4 fogColor{1.0f};
    glm::vec3 sunAngles{0.0f};  // Euler degrees of the sun's object
    glm::vec4 sunColor{1.0f};
    float sunIntensity = 1.0f;
    float groundBounce = 0.55f;  // ambient from below, as a share of the ambient from above
    float exposure = 1.2f;       // tone mapping; 0 leaves colours as lit
    float sunDisc = 1.3f;        // degrees
    float cloudCover = 0.45f;
    glm::vec4 cloudColor{0.96f, 0.96f, 0.97f, 1.0f};

    void Apply(engine::World& world) const;
    // A "Sun" object, under `parent` when given, with the directional light.
    engine::Light& AddSun(engine::World& world, engine::SceneObject* parent = nullptr) const;
};

}  // namespace content
