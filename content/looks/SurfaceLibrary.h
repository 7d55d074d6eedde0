#pragma once
// SurfaceLibrary: the game's own surface textures, made from noise the first time one is
// drawn and then kept for the rest of the run (every material of a kind shares one), and
// materials that use them. Level geometry maps them in world space, moving things in their
// own space, so nothing needs texture coordinates authored.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/SurfaceTexture.h"

namespace content {

enum class Surface {
    Concrete,
    Brick,
    Plaster,
    Sand,
    Grass,
    Snow,
    DirtRoad,
    Metal,
    Steel,
    CrateWood,
    Sandbag,
    Camouflage,
    Cloth,
    Skin,
    Sign,
};

class SurfaceLibrary {
public:
    static constexpr int kSurfaceCount = static_cast<int>(Surface::Sign) + 1;

    static std::string_view Name(Surface surface);
    // The shared texture of a kind; its maps are made when first drawn.
    static const engine::SurfaceTexturePtr& Texture(Surface surface);
    // A new material of the kind, tinted, `repeatsPerMetre` times a metre.
    static engine::MaterialPtr Make(
        Surface surface, std::string name, glm::vec4 tint, float repeatsPerMetre,
        engine::Material::Mapping mapping = engine::Material::Mapping::World);
};

}  // namespace content
