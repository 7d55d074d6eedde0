/*
 * Turns anchors, pivot, size delta and anchored position into a screen rectangle. PlacementOf
 * recurses up to a Canvas or a root, and PlaceChild then applies one level at a time on the way
 * back down. The size, local rectangle and point conversions derive from that result, so each of
 * these queries repeats the walk.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A zero scale squashes an object to nothing; its local units are then all at its pivot.
glm::vec2 Divide(glm::vec2 a, glm::vec2 b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f};
}

}  // namespace

std::string RectTransform::Path() const {
    return Object().Path();
}

void RectTransform::OnEnable() {
    UiSystem::HierarchyChanged(*this);
}

void RectTransform::OnDisable() {
    UiSystem::HierarchyChanged(*this);
}

// With a centred pivot, uneven margins move it by half their difference: left 10 and right 30 give
// a width delta of -40 and x of -10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({-(left + right), -(bottom + top)});
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

UiPlacement RectTransform::PlaceChild(const UiPlacement& parent, const RectTransform* child,
                                      glm::vec2 scale) {
    // The parent's placement is passed on whole, so `scale` has no effect on an object without a
    // RectTransform.
    if (!child) return parent;
    const UiRect& p = parent.screen;
    // On one axis: parent 0..200 at unit scale 2, anchors 0 and 1, pivot 0.5, size delta -20 and
    // position 5 give size 160, pivot 110 and rectangle 30..190.
    glm::vec2 cornerMin = p.min + child->anchorMin_ * p.Size();
    glm::vec2 cornerMax = p.min + child->anchorMax_ * p.Size();
    glm::vec2 size = (cornerMax - cornerMin) + child->sizeDelta_ * parent.unitScale;
    glm::vec2 pivot = cornerMin + (cornerMax - cornerMin) * child->pivot_ +
                      child->anchoredPosition_ * parent.unitScale;
    glm::vec2 min = pivot - child->pivot_ * size;
    UiPlacement out;
    // The object's own scale works about its pivot, on itself and everything below.
    out.screen.min = pivot + (min - pivot) * scale;
    out.screen.max = pivot + (min + size - pivot) * scale;
    out.unitScale = parent.unitScale * scale;
    return out;
}

UiPlacement RectTransform::PlacementOf(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootPlacement();
    glm::vec2 scale(object.transform.LocalScale());
    UiPlacement parent;
    if (const SceneObject* up = object.Parent()) {
        parent = PlacementOf(*up);
    } else {
        // A root with no canvas: laid out on the reference screen, unscaled.
        parent.screen = {{0.0f, 0.0f}, {1280.0f, 720.0f}};
    }
    return PlaceChild(parent, object.GetComponent<RectTransform>(), scale);
}

UiPlacement RectTransform::Placement() const {
    return PlacementOf(Object());
}

glm::vec2 RectTransform::ScreenPivot() const {
    UiRect r = ScreenRect();
    return r.min + pivot_ * r.Size();
}

glm::vec2 RectTransform::Size() const {
    UiPlacement p = Placement();
    // unitScale includes the object's own scale, so the division removes that too; an axis scaled
    // to zero reads as size 0.
    return Divide(p.screen.Size(), p.unitScale);
}

UiRect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    return {-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    UiPlacement p = Placement();
    // Scaling works about the pivot, so the pivot still sits at the same fraction of the scaled
    // rectangle.
    glm::vec2 pivot = p.screen.min + pivot_ * p.screen.Size();
    return Divide(screen - pivot, p.unitScale);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    UiPlacement p = Placement();
    glm::vec2 pivot = p.screen.min + pivot_ * p.screen.Size();
    return pivot + local * p.unitScale;
}

Canvas* RectTransform::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

}  // namespace engine
