#pragma once
// RenderSettings: the scene-wide look: ambient light (one colour, or a hemisphere from a
// sky colour above to a ground colour below), the default sky, distance fog, and the
// exposure of the tone mapping that brings bright sunlit surfaces back into range.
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
    // The light from above (all of it, when the ground colour is the same).
    glm::vec3 AmbientLight() const { return ambient_; }
    // One colour from every side.
    void SetAmbientLight(glm::vec3 rgb) { ambient_ = ambientGround_ = rgb; }
    glm::vec3 AmbientGround() const { return ambientGround_; }
    // Surfaces facing up get `sky`, facing down `ground`, the rest a blend by their slope.
    void SetHemisphereAmbient(glm::vec3 sky, glm::vec3 ground) {
        ambient_ = sky;
        ambientGround_ = ground;
    }

    // 0: colours go to the screen as they are lit (clipped at 1). Above 0: lit colours are
    // scaled by it and tone mapped, so highlights roll off instead of clipping.
    float Exposure() const { return exposure_; }
    void SetExposure(float exposure) { exposure_ = exposure > 0.0f ? exposure : 0.0f; }

    const SkyMaterialPtr& Sky() const { return sky_; }
    void SetSky(SkyMaterialPtr sky) { sky_ = std::move(sky); }

    const FogSettings& Fog() const { return fog_; }
    void SetFog(const FogSettings& fog) { fog_ = fog; }
    void SetFogEnabled(bool enabled) { fog_.enabled = enabled; }

private:
    glm::vec3 ambient_{0.35f, 0.35f, 0.4f};
    glm::vec3 ambientGround_{0.35f, 0.35f, 0.4f};
    float exposure_ = 0.0f;
    SkyMaterialPtr sky_ = std::make_shared<SkyMaterial>();
    FogSettings fog_;
};

}  // namespace engine
