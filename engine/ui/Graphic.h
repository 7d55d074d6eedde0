#pragma once
// Graphic: the base of what an interface object shows (UiImage, Text). UiSystem has it Draw
// its triangles into its own UiMesh, in hierarchy order, with the object's placement; the
// mesh is kept and queued into the Overlay every frame, and drawn again only when the
// graphic says its look changed (SetVerticesDirty; the setters here and in the subclasses
// do it), when its placement changed, or every frame for a graphic drawn from the state of
// the world (RedrawsEveryFrame). A graphic that is a raycast target also takes pointers (it
// is what a touch "hits"; the handler that reacts is found from it, see UiPointerHandler),
// so a panel's image stops touches from reaching what lies below it.
//
// Hooks: OnEnable and OnDisable tell UiSystem that its canvas changed.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Graphic : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) {
        if (color == color_) return;
        color_ = color;
        SetVerticesDirty();
    }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A multiplier set by the Selectable that drives this graphic (hover, pressed...).
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) {
        if (tint == tint_) return;
        tint_ = tint;
        SetVerticesDirty();
    }
    glm::vec4 DrawColor() const { return color_ * tint_; }

    // Puts the graphic's triangles into context.mesh (emptied before the call).
    virtual void Draw(UiDrawContext& context, const UiPlacement& placement) = 0;
    // What Draw makes has changed: it runs again before the next frame is shown.
    void SetVerticesDirty() { verticesDirty_ = true; }
    bool VerticesDirty() const { return verticesDirty_; }
    // Drawn from something outside the graphic that changes all the time (a map of moving
    // markers): drawn again every frame.
    virtual bool RedrawsEveryFrame() const { return false; }

protected:
    Graphic() = default;
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    friend class CanvasLayout;

    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    bool placed_ = false;  // drawnAt_ holds where the mesh was drawn
    UiPlacement drawnAt_;
    UiMesh mesh_;
};

}  // namespace engine
