/*
 * Looks up the uniform locations of the surface and sky programs once, then writes frame, material
 * and sky values to them. BeginFrame has to come before Apply, which reads the stored detail_ flag
 * and relies on the sampler units set there. Uniform calls reach whichever program is in use, so
 * ApplySky needs a different program bound from the other two. Code that switches to texture unit
 * 1 or 2 switches back to unit 0, because Apply's last bind goes to the active unit.
 */
#include "engine/render/SurfaceShading.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlResources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

SurfaceShading::SurfaceShading(const GlApi& gl, const GlProgram& surface, const GlProgram& sky)
    : gl_(gl) {
    surface_.normalMap = surface.Location("uNormalMap");
    surface_.normalMapOn = surface.Location("uNormalMapOn");
    surface_.mapping = surface.Location("uMapping");
    surface_.specular = surface.Location("uSpecular");
    surface_.ambientGround = surface.Location("uAmbientGround");
    surface_.exposure = surface.Location("uExposure");
    surface_.shadowOn = surface.Location("uShadowOn");
    surface_.shadowMap = surface.Location("uShadowMap");
    surface_.shadowMatrix = surface.Location("uShadowMatrix");
    surface_.shadowTexel = surface.Location("uShadowTexel");
    surface_.occlusionOn = surface.Location("uOcclusionOn");
    sky_.sunDirection = sky.Location("uSunDirection");
    sky_.sunColor = sky.Location("uSunColor");
    sky_.sunCos = sky.Location("uSunCos");
    sky_.clouds = sky.Location("uClouds");
}

void SurfaceShading::BeginFrame(const RenderSettings& scene, const ShadowPass* shadows, bool detail,
                                bool occlusion) {
    detail_ = detail;
    gl_.Uniform1i(surface_.occlusionOn, occlusion ? 1 : 0);
    const glm::vec3 ground = scene.AmbientGround();
    gl_.Uniform3f(surface_.ambientGround, ground.r, ground.g, ground.b);
    gl_.Uniform1f(surface_.exposure, scene.Exposure());
    gl_.Uniform1i(surface_.normalMap, 1);
    gl_.Uniform1i(surface_.shadowMap, 2);
    gl_.Uniform1i(surface_.shadowOn, shadows ? 1 : 0);
    // Without shadows the identity matrix and a texel of 1 are still sent, so no values from an
    // earlier frame stay in the program.
    const glm::mat4 matrix = shadows ? shadows->Matrix() : glm::mat4(1.0f);
    gl_.UniformMatrix4fv(surface_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
    gl_.Uniform1f(surface_.shadowTexel, shadows ? shadows->Texel() : 1.0f);
    if (shadows) {
        gl_.ActiveTexture(GL_TEXTURE2);
        gl_.BindTexture(GL_TEXTURE_2D, shadows->Texture());
        gl_.ActiveTexture(GL_TEXTURE0);
    }
}

void SurfaceShading::Apply(const Material& m, GlResources& resources) {
    const int mapping = m.GetMapping() == Material::Mapping::World    ? 1
                        : m.GetMapping() == Material::Mapping::Object ? 2
                                                                      : 0;
    gl_.Uniform1i(surface_.mapping, mapping);
    gl_.Uniform1f(surface_.specular, detail_ ? m.Specular() : 0.0f);

    // The main texture wins; a made surface texture shows where there is none.
    const SurfaceTexture* surface = m.Surface().get();
    const ImagePtr& color = m.MainTexture() || !surface ? m.MainTexture() : surface->Color();
    // Surface() is asked for its normal map only with box mapping and detail on. Color() and
    // Normal() both run the recipe on first use, so a material with a main texture and no mapping
    // never triggers it.
    const ImagePtr* normal = surface && mapping != 0 && detail_ ? &surface->Normal() : nullptr;
    // Two levels can be empty: no pointer when normal maps do not apply, or a null image when the
    // recipe made none.
    const bool bumpy = normal && *normal;
    gl_.Uniform1i(surface_.normalMapOn, bumpy ? 1 : 0);
    if (bumpy) {
        gl_.ActiveTexture(GL_TEXTURE1);
        gl_.BindTexture(GL_TEXTURE_2D,
                        resources.TextureFor(*normal, GlResources::Sampling::Repeat));
        gl_.ActiveTexture(GL_TEXTURE0);
    }
    gl_.BindTexture(GL_TEXTURE_2D, resources.TextureFor(color, GlResources::Sampling::Repeat));
}

void SurfaceShading::ApplySky(const SkyMaterial& sky, glm::vec3 sunTravel, glm::vec3 sunColor) {
    // Normalizing a zero vector would give NaNs, so a sun with almost no direction counts as no
    // disc and straight up is sent instead.
    const bool disc = sky.SunDisc() > 0.0f && glm::length(sunTravel) > 1e-4f;
    const glm::vec3 toward = disc ? -glm::normalize(sunTravel) : glm::vec3(0, 1, 0);
    gl_.Uniform3f(sky_.sunDirection, toward.x, toward.y, toward.z);
    gl_.Uniform3f(sky_.sunColor, sunColor.r, sunColor.g, sunColor.b);
    // The disc's angle is in degrees and goes out as a cosine: 60 would give 0.5, and a smaller
    // disc gives a value nearer 1.
    gl_.Uniform1f(sky_.sunCos, disc ? std::cos(glm::radians(sky.SunDisc())) : 0.0f);
    const glm::vec4 clouds = sky.CloudColor();
    gl_.Uniform4f(sky_.clouds, clouds.r, clouds.g, clouds.b, sky.CloudCover());
}

}  // namespace engine
