#pragma once
// Graphic: the base of what an interface object shows (UiImage, Text). UiSystem calls
// Draw in hierarchy order during the Render phase with the object's placement; a graphic
// that is a raycast target also takes pointers (it is what a touch "hits"; the handler
// that reacts is found from it, see UiPointerHandler), so a panel's image stops touches
// from reaching what lies below it.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A multiplier set by the Selectable that drives this graphic (hover, pressed...).
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 DrawColor() const { return color_ * tint_; }

    virtual void Draw(UiDrawContext& context, const UiPlacement& placement) = 0;

protected:
    Graphic() = default;
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
