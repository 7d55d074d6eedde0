#pragma once
// Light: a directional light (the sun: shines along its object's forward axis, +Z, from
// infinitely far) or a point light (shines from its object's position and fades to nothing
// at `range` metres). Intensity scales the colour; 1 is a plain light, 0 is off. No frame
// hooks: the Renderer reads every enabled light each frame (up to 2 directional lights and
// the 8 point lights nearest each surface). Headless it keeps its values, so a fading
// flash can be tested by its intensity.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point };

    explicit Light(Type type = Type::Directional) : type_(type) {}

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // Alpha is ignored.
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity > 0.0f ? intensity : 0.0f; }
    // Point lights only, metres.
    float Range() const { return range_; }
    void SetRange(float range) { range_ = range > 0.001f ? range : 0.001f; }
    // Directional lights only: casts shadows where the quality level draws them (the
    // brightest such light does).
    bool Shadows() const { return shadows_; }
    void SetShadows(bool shadows) { shadows_ = shadows; }

private:
    Type type_;
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    bool shadows_ = false;
};

}  // namespace engine
