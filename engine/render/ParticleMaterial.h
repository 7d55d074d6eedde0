#pragma once
// ParticleMaterial: how a particle looks: a sprite (white with alpha, tinted by the
// particle's colour) and how it blends. Alpha-blended particles (smoke, dust) cover what is
// behind them and are drawn far to near; additive ones (fire, sparks, flashes) brighten it
// and need no order. Shared like Material: every emitter that holds the same pointer is
// drawn in the same instanced draw.
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class ParticleMaterial {
public:
    enum class Blend { Alpha, Additive };

    explicit ParticleMaterial(std::string name = "Particle", Blend blend = Blend::Alpha,
                              ImagePtr sprite = nullptr)
        : name_(std::move(name)), blend_(blend), sprite_(std::move(sprite)) {}

    const std::string& Name() const { return name_; }
    Blend GetBlend() const { return blend_; }
    void SetBlend(Blend blend) { blend_ = blend; }
    // Empty: the soft round spot.
    const ImagePtr& Sprite() const { return sprite_; }
    void SetSprite(ImagePtr sprite) { sprite_ = std::move(sprite); }

    // A white disc whose alpha falls smoothly from the middle to the rim (64 x 64), made once.
    static const ImagePtr& SoftSpot();
    // A lumpy puff for smoke and dust: the soft spot broken up by a fixed noise (64 x 64).
    static const ImagePtr& Puff();

private:
    std::string name_;
    Blend blend_;
    ImagePtr sprite_;
};

using ParticleMaterialPtr = std::shared_ptr<ParticleMaterial>;

}  // namespace engine
