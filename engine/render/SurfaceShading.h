#pragma once
// SurfaceShading: the part of the surface shader beyond plain lights, set for the Renderer:
// per frame the hemisphere ambient, the tone mapping's exposure and the sun's shadow map;
// per surface the material's made texture and normal map, its box mapping and its sun
// highlight; for the sky its sun disc and clouds. It binds texture unit 0 (colour), 1
// (normal map) and 2 (shadow map). Belongs to the Renderer and its context.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"

namespace engine {

class GlResources;
class Material;
class RenderSettings;
class ShadowPass;
class SkyMaterial;

class SurfaceShading {
public:
    SurfaceShading(const GlApi& gl, const GlProgram& surface, const GlProgram& sky);

    // With the surface program in use. `shadows` null: no shadows this frame; `detail` off:
    // no normal maps or highlights (the quality level's surface detail); `occlusion` off:
    // meshes' baked ambient shares are ignored.
    void BeginFrame(const RenderSettings& scene, const ShadowPass* shadows, bool detail,
                    bool occlusion);
    // Before a surface is drawn: its textures, mapping and highlight.
    void Apply(const Material& material, GlResources& resources);
    // With the sky program in use; `sunTravel` is the way the brightest directional light
    // travels (zero: none), `sunColor` its colour.
    void ApplySky(const SkyMaterial& sky, glm::vec3 sunTravel, glm::vec3 sunColor);

private:
    const GlApi& gl_;
    bool detail_ = true;
    struct {
        GLint normalMap, normalMapOn, mapping, specular, ambientGround, exposure, shadowOn,
            shadowMap, shadowMatrix, shadowTexel, occlusionOn;
    } surface_;
    struct {
        GLint sunDirection, sunColor, sunCos, clouds;
    } sky_;
};

}  // namespace engine
