#pragma once
// Canvas: the root of an interface: its object is the whole screen, and everything below
// it is laid out in canvas units of a reference resolution (1280x720) scaled to the
// screen. The scale blends the width and the height ratios (matchWidthOrHeight 0: width,
// 1: height) on a log scale, so a wider screen shows more canvas, not a stretched one.
// Canvases register with UiSystem while enabled; they draw in sort order, then in the
// order they were enabled; within one, objects draw in hierarchy order (parents first,
// siblings in order). UiSystem keeps each root canvas's layout between frames
// (CanvasLayout).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    // Both sides positive.
    void SetReferenceResolution(glm::vec2 r);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match < 0 ? 0 : (match > 1 ? 1 : match); }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // The screen in pixels (the Overlay's size; 1280x720 without one).
    glm::vec2 ScreenSize() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return ScaleFactorFor(ScreenSize()); }
    float ScaleFactorFor(glm::vec2 screen) const;
    // The screen in canvas units.
    glm::vec2 Size() const;
    UiPlacement RootPlacement() const { return PlacementFor(ScreenSize()); }
    // The placement of the canvas's object on a screen of `screen` pixels.
    UiPlacement PlacementFor(glm::vec2 screen) const;

private:
    glm::vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    int sortOrder_ = 0;
};

}  // namespace engine
