#pragma once
// OutdoorLook: how an open-air scene is lit: a gradient sky, ambient light, linear distance
// fog and one directional sun. Each scene holds its own values; Apply writes the first three
// into the world's RenderSettings (a world without them keeps its look), and AddSun makes
// the sun where the scene wants it in its hierarchy.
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

    void Apply(engine::World& world) const;
    // A "Sun" object, under `parent` when given, with the directional light.
    engine::Light& AddSun(engine::World& world, engine::SceneObject* parent = nullptr) const;
};

}  // namespace content
