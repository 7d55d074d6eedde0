#pragma once
// SkyMaterial: what a camera shows where no geometry is: one colour, or a vertical
// gradient from the ground colour (looking straight down) through the horizon colour to
// the top colour (straight up), with an optional sun disc (where the brightest directional
// light comes from, in its colour) and drifting clouds. Shared like a Material, so a scene can swap
// the sky of every camera that uses it at once. Headless, only its values.
#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

class SkyMaterial {
public:
    enum class Mode { Color, Gradient };

    SkyMaterial() = default;
    // A single-colour sky.
    SkyMaterial(std::string name, glm::vec4 color)
        : name_(std::move(name)),
          mode_(Mode::Color),
          top_(color),
          horizon_(color),
          ground_(color) {}
    SkyMaterial(std::string name, glm::vec4 top, glm::vec4 horizon, glm::vec4 ground)
        : name_(std::move(name)),
          mode_(Mode::Gradient),
          top_(top),
          horizon_(horizon),
          ground_(ground) {}

    const std::string& Name() const { return name_; }
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }

    glm::vec4 TopColor() const { return top_; }
    glm::vec4 HorizonColor() const { return horizon_; }
    glm::vec4 GroundColor() const { return ground_; }
    void SetColors(glm::vec4 top, glm::vec4 horizon, glm::vec4 ground) {
        top_ = top;
        horizon_ = horizon;
        ground_ = ground;
    }
    // Single-colour mode shows this; it is the top colour.
    void SetColor(glm::vec4 color) { top_ = color; }

    // Angular radius of the sun disc, degrees; 0: no disc.
    float SunDisc() const { return sunDisc_; }
    void SetSunDisc(float degrees) { sunDisc_ = degrees > 0.0f ? degrees : 0.0f; }
    // Share of the sky under cloud, 0-1; 0: clear.
    float CloudCover() const { return cloudCover_; }
    glm::vec4 CloudColor() const { return cloudColor_; }
    void SetClouds(float cover, glm::vec4 color) {
        cloudCover_ = cover < 0.0f ? 0.0f : (cover > 1.0f ? 1.0f : cover);
        cloudColor_ = color;
    }

    // The colour seen along a direction whose vertical component is `up` (-1 to 1).
    glm::vec4 ColorToward(float up) const;

private:
    std::string name_ = "Sky";
    Mode mode_ = Mode::Gradient;
    glm::vec4 top_{0.25f, 0.45f, 0.85f, 1.0f};
    glm::vec4 horizon_{0.75f, 0.85f, 0.95f, 1.0f};
    glm::vec4 ground_{0.35f, 0.33f, 0.3f, 1.0f};
    float sunDisc_ = 0.0f;
    float cloudCover_ = 0.0f;
    glm::vec4 cloudColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

using SkyMaterialPtr = std::shared_ptr<SkyMaterial>;

}  // namespace engine
