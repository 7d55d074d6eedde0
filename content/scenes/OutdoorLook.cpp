/*
 * Turns a scene's look values into engine state. Apply writes the sky, ambient light, exposure and
 * fog into the world's render settings, and AddSun makes the directional light as an object.
 * Neither changes the look nor needs the other to have run.
 */
#include "content/scenes/OutdoorLook.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"

namespace content {

void OutdoorLook::Apply(engine::World& world) const {
    auto* settings = world.System<engine::RenderSettings>();
    if (!settings) return;
    auto sky = std::make_shared<engine::SkyMaterial>(skyName, skyTop, skyHorizon, skyGround);
    sky->SetSunDisc(sunDisc);
    sky->SetClouds(cloudCover, cloudColor);
    settings->SetSky(std::move(sky));
    // The bounce takes a little of the ground's colour.
    const glm::vec3 bounce = ambient * groundBounce * (glm::vec3(skyGround) * 0.5f + 0.5f);
    // With the menu's values the red of the bounce is 0.36 * 0.55 * (0.08 * 0.5 + 0.5), about
    // 0.107, under a third of the light from above.
    settings->SetHemisphereAmbient(ambient, bounce);
    settings->SetExposure(exposure);
    engine::FogSettings fog;
    fog.enabled = true;
    fog.start = fogStart;
    fog.end = fogEnd;
    fog.color = fogColor;
    settings->SetFog(fog);
}

engine::Light& OutdoorLook::AddSun(engine::World& world, engine::SceneObject* parent) const {
    engine::SceneObject& sun = world.CreateObject("Sun", parent);
    sun.transform.SetEulerAngles(sunAngles);
    auto& light = sun.AddComponent<engine::Light>(engine::Light::Type::Directional);
    light.SetColor(sunColor);
    light.SetIntensity(sunIntensity);
    light.SetShadows(true);
    return light;
}

}  // namespace content
