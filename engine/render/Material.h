#pragma once
// Material: how a surface looks: a colour that multiplies an optional main texture (or a
// made surface texture with its normal map), how texture coordinates are found (the mesh's
// own, or box-mapped from world or object space so level boxes need no authoring), the
// tiling, a sun highlight, and whether lights and fog touch it. Materials are shared assets:
// renderers hold a MaterialPtr, so a change (a road's colour, a swapped texture) shows on
// every renderer that uses the material from the next frame drawn. Headless, a material
// is only its values.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material", glm::vec4 color = {1, 1, 1, 1})
        : name_(std::move(name)), color_(color) {}

    const std::string& Name() const { return name_; }

    // Linear RGBA, 0-1. Alpha below 1 blends the surface over what is behind it.
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }

    // Empty: the colour alone.
    const ImagePtr& MainTexture() const { return mainTexture_; }
    void SetMainTexture(ImagePtr texture) { mainTexture_ = std::move(texture); }
    // Texture coordinates are uv * scale + offset; a scale of (4, 4) repeats it four times.
    glm::vec2 MainTextureScale() const { return textureScale_; }
    void SetMainTextureScale(glm::vec2 scale) { textureScale_ = scale; }
    glm::vec2 MainTextureOffset() const { return textureOffset_; }
    void SetMainTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }

    // Drawn in place of an empty main texture, with its normal map where it has one.
    const SurfaceTexturePtr& Surface() const { return surface_; }
    void SetSurface(SurfaceTexturePtr surface) { surface_ = std::move(surface); }

    // Where texture coordinates come from. Box mapping projects the texture along the axis
    // the surface faces most, in metres, so the scale is repeats per metre: World for
    // static geometry (neighbouring boxes line up), Object (in the object's own axes,
    // scaled to metres) for things that move.
    enum class Mapping { Mesh, World, Object };
    Mapping GetMapping() const { return mapping_; }
    void SetMapping(Mapping mapping) { mapping_ = mapping; }

    // Strength of the sun's highlight, 0 (matte) to 1 (wet metal).
    float Specular() const { return specular_; }
    void SetSpecular(float specular) { specular_ = specular < 0.0f ? 0.0f : specular; }

    // Unlit surfaces show their colour as it is (flashes, markers, sky props); fog still
    // applies unless `fogged` is off.
    bool Lit() const { return lit_; }
    void SetLit(bool lit) { lit_ = lit; }
    bool Fogged() const { return fogged_; }
    void SetFogged(bool fogged) { fogged_ = fogged; }

private:
    std::string name_;
    glm::vec4 color_;
    ImagePtr mainTexture_;
    SurfaceTexturePtr surface_;
    Mapping mapping_ = Mapping::Mesh;
    float specular_ = 0.0f;
    glm::vec2 textureScale_{1.0f, 1.0f};
    glm::vec2 textureOffset_{0.0f, 0.0f};
    bool lit_ = true;
    bool fogged_ = true;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
