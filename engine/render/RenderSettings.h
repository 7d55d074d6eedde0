#pragma once
// RenderSettings: the scene-wide look: ambient light, the default sky and distance fog.
// A frame system with no frame work of its own; the Renderer reads it each frame, and
// headless it simply keeps what was set. Cameras that clear to the sky and have none of
// their own show this sky.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

struct FogSettings {
    enum class Mode { Linear, Exponential, ExponentialSquared };

    bool enabled = false;
    Mode mode = Mode::Linear;
    glm::vec4 color{0.6f, 0.65f, 0.7f, 1.0f};
    float start = 20.0f;    // linear: metres from the camera where fog begins
    float end = 150.0f;     // linear: where it hides everything
    float density = 0.01f;  // exponential modes, per metre

    // How much of a surface at `distance` metres still shows through, 0-1.
    float Visibility(float distance) const;
};

class RenderSettings : public EngineSystem {
public:
    glm::vec3 AmbientLight() const { return ambient_; }
    void SetAmbientLight(glm::vec3 rgb) { ambient_ = rgb; }

    const SkyMaterialPtr& Sky() const { return sky_; }
    void SetSky(SkyMaterialPtr sky) { sky_ = std::move(sky); }

    const FogSettings& Fog() const { return fog_; }
    void SetFog(const FogSettings& fog) { fog_ = fog; }
    void SetFogEnabled(bool enabled) { fog_.enabled = enabled; }

private:
    glm::vec3 ambient_{0.35f, 0.35f, 0.4f};
    SkyMaterialPtr sky_ = std::make_shared<SkyMaterial>();
    FogSettings fog_;
};

}  // namespace engine
