#pragma once
// ShaderSources: the renderer's shader programs, without version lines (GlProgram adds
// them), in the subset shared by GLSL 3.30 core and GLSL ES 3.00. The sky and fog curves
// match SkyMaterial::ColorToward and FogSettings::Visibility.
namespace engine {

struct ShaderSources {
    static constexpr int kMaxDirectionalLights = 2;
    static constexpr int kMaxPointLights = 8;

    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kOverlayVertex;
    static const char* const kOverlayFragment;
};

}  // namespace engine
