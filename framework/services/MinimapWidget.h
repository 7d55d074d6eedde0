#pragma once
// MinimapWidget: the HUD's round minimap: the player at the centre pointing up, the map
// turning with the view, and a dot for every shown MinimapMarker within `range` metres;
// markers beyond the range sit on the rim, so a target's direction always shows.
//
// A Graphic drawn again every frame (the markers and the player move): UiSystem calls Draw
// in the interface pass. It reads the world's MinimapMarkers and follows the object tagged
// "Player" unless `player` is set.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SceneObject;
}

namespace framework {

class MinimapMarker;

class MinimapWidget : public engine::Graphic {
public:
    float range = 40.0f;  // metres from the centre to the rim
    glm::vec4 backColor{0.05f, 0.08f, 0.06f, 0.55f};
    glm::vec4 rimColor{0.8f, 0.9f, 0.8f, 0.7f};
    glm::vec4 playerColor{1.0f, 1.0f, 1.0f, 1.0f};
    float dotSize = 9.0f;  // canvas units
    engine::Handle<engine::SceneObject> player;

    MinimapWidget() : engine::Graphic(false) {}

    void Draw(engine::UiDrawContext& context, const engine::UiPlacement& placement) override;
    bool RedrawsEveryFrame() const override { return true; }

    struct Dot {
        glm::vec2 local;  // -1..1 in the widget's circle, up = the view's forward
        glm::vec4 color;
        bool onRim;
        const MinimapMarker* marker;
    };
    // What the map shows now (also what Draw draws).
    std::vector<Dot> Dots() const;

private:
    engine::SceneObject* Player() const;
    void CollectDots(std::vector<Dot>& dots) const;
    engine::Sprite disc_;  // drawn once, on the first Draw
    engine::Sprite ring_;
    std::vector<Dot> dots_;  // kept between draws
};

}  // namespace framework
