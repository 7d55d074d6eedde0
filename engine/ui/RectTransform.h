#pragma once
// RectTransform: the rectangle of an interface object, laid out in its parent's rectangle.
// Anchors (0..1 of the parent) fix the corners of a reference area; sizeDelta is the size
// beyond that area and anchoredPosition moves the pivot from its anchor point, both in
// canvas units (1/1280 of the reference width). The object's Transform local scale (x, y)
// scales it and its children about the pivot; the rest of the Transform is not used.
// Queries walk up to the Canvas each time; UiSystem keeps the placements it draws with
// (CanvasLayout) and places again when a setter here changed a value.
//
// Hooks: OnEnable and OnDisable tell UiSystem that its canvas changed.
//
// An interface object without a RectTransform fills its parent. The Canvas's object is the
// whole screen whatever its own fields say.
#include <cmath>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 a) { Change(anchorMin_, a, "anchor min"); }
    void SetAnchorMax(glm::vec2 a) { Change(anchorMax_, a, "anchor max"); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Change(anchorMin_, min, "anchor min");
        Change(anchorMax_, max, "anchor max");
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 p) { Change(pivot_, p, "pivot"); }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 p) { Change(anchoredPosition_, p, "anchored position"); }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 s) { Change(sizeDelta_, s, "size delta"); }

    // Shorthands. Stretch: fill the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed size with anchors and pivot at one point of the parent ((0.5, 0.5): centre).
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    // --- where it is (computed now) ---
    UiPlacement Placement() const;
    UiRect ScreenRect() const { return Placement().screen; }
    // The pivot in screen pixels: the object's position on the screen.
    glm::vec2 ScreenPivot() const;
    // Size in its own units (before the object's own scale).
    glm::vec2 Size() const;
    // The rectangle in its own units, relative to the pivot.
    UiRect LocalRect() const;
    // A screen point in its own units relative to the pivot, and back.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return ScreenRect().Contains(screen); }
    // The Canvas this object is drawn on, or nullptr.
    Canvas* GetCanvas() const;

    // One step of layout: where `child` (its RectTransform, or nullptr to fill) lands in a
    // parent placed at `parent`; `scale` is the child's own local scale.
    static UiPlacement PlaceChild(const UiPlacement& parent, const RectTransform* child,
                                  glm::vec2 scale);
    // The placement of any interface object (with or without a RectTransform).
    static UiPlacement PlacementOf(const SceneObject& object);

private:
    friend class CanvasLayout;
    // A value that is not a number would spread through every placement below: refused.
    void Change(glm::vec2& field, glm::vec2 value, const char* what) {
        if (field == value) return;
        if (!DM_ASSERT(std::isfinite(value.x) && std::isfinite(value.y),
                       "RectTransform on {}: {} ({}, {}) is not finite", Path(), what, value.x,
                       value.y))
            return;
        field = value;
        changed_ = true;
    }
    std::string Path() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    bool changed_ = true;  // since UiSystem last placed it
};

}  // namespace engine
